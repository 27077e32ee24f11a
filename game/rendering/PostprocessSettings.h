#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
class Material;
}

/// One effect of the mobile post-processing chain: whether it is on, the material keyword that switches it
/// on in the composite, and how it pushes its values (material keyword, global shader values).
class PostprocessSettings {
public:
    virtual ~PostprocessSettings() = default;

    bool enabled = false;
    std::string shader_keyword = "NO_KEYWORD";

    /// Sets the keyword on `material` (none when it is null) and writes the effect's global values.
    virtual void SetPropertiesToMaterial(engine::Material* material);

    template <class V>
    void Describe(V& v) {
        v("enabled", enabled);
    }

protected:
    /// Switches the keyword on `material`, when there is one.
    void SetKeyword(engine::Material* material, bool on) const;
};

enum class BloomQuality { Low = 0, Medium = 1, High = 2 };
SPLAT_ENUM_NAMES(BloomQuality, {{"Low", BloomQuality::Low},
                                {"Medium", BloomQuality::Medium},
                                {"High", BloomQuality::High}});

class BloomSettings : public PostprocessSettings {
public:
    BloomSettings() { shader_keyword = "USE_BLOOM"; }
    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1;       // 0 .. 10
    float offset = 1;          // 1 .. 2
    float threshold = 0.775f;  // 0.25 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("quality", quality);
        v("intensity", intensity);
        v("offset", offset);
        v("threshold", threshold);
    }
};

/// Blur of the screen copy before the composite; it has no keyword.
class BlurSettings : public PostprocessSettings {
public:
    int iterations = 1;  // 0 .. 10
    float offset = 1;    // 0 .. 5
    int downsample = 4;  // 4 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("iterations", iterations);
        v("offset", offset);
        v("downsample", downsample);
    }
};

class ChromaticAberrationSettings : public PostprocessSettings {
public:
    ChromaticAberrationSettings() { shader_keyword = "USE_ABERRATION"; }
    float offset = 1;  // 0 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("offset", offset);
    }
};

class ColorAdjustmentSettings : public PostprocessSettings {
public:
    ColorAdjustmentSettings() { shader_keyword = "USE_ADJUSTMENTS"; }
    float saturation = 1;  // 0 .. 1.2
    float contrast = 1;    // 0 .. 1.2
    float brightness = 0;  // -1 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("saturation", saturation);
        v("contrast", contrast);
        v("brightness", brightness);
    }
};

class GrainSettings : public PostprocessSettings {
public:
    GrainSettings() { shader_keyword = "USE_GRAIN"; }
    engine::Color color{0, 0, 0, 1};
    float intensity = 0.5f;  // 0 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("color", color);
        v("intensity", intensity);
    }
};

class VignetteSettings : public PostprocessSettings {
public:
    VignetteSettings() { shader_keyword = "USE_VIGNETTE"; }
    engine::Color color{0, 0, 0, 1};
    float intensity = 1;  // 0 .. 1
    float radius = 1;     // 0 .. 1

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("color", color);
        v("intensity", intensity);
        v("radius", radius);
    }
};

/// Edges where the camera's depth jumps; needs the pipeline's depth texture.
class ScreenDepthOutlineSettings : public PostprocessSettings {
public:
    ScreenDepthOutlineSettings() { shader_keyword = "USE_SCREEN_OUTLINE"; }
    engine::Color color{0, 0, 0, 1};
    float offset = 0.01f;       // 0 .. 0.025, in uv
    float threshold = 0.0001f;  // 0.00001 .. 0.01, in depth

    void SetPropertiesToMaterial(engine::Material* material) override;
    template <class V>
    void Describe(V& v) {
        PostprocessSettings::Describe(v);
        v("color", color);
        v("offset", offset);
        v("threshold", threshold);
    }
};
