#pragma once
#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"

/// The values of the second post-processing feature, from `Blur` to `VignetteSoftness`; the live editor
/// copies the same list. Ranges are the editor's sliders.
struct PostProcessMoxValues {
    bool Blur = false;
    float BlurAmount = 1;  // 0 .. 1
    bool Bloom = false;
    engine::Color BloomColor = engine::Color::White();
    float BloomAmount = 1;     // 0 .. 5
    float BloomDiffuse = 1;    // 0 .. 1
    float BloomThreshold = 0;  // 0 .. 1
    float BloomSoftness = 0;   // 0 .. 1
    bool LUT = false;
    float LutAmount = 0;                     // 0 .. 1
    engine::Ref<engine::Texture> SourceLut;  // a 256 x 16 strip
    bool ImageFiltering = false;
    engine::Color Color = engine::Color::White();
    float Contrast = 0;    // 0 .. 1
    float Brightness = 0;  // -1 .. 1
    float Saturation = 0;  // -1 .. 1
    float Exposure = 0;    // -1 .. 1
    float Gamma = 0;       // -1 .. 1
    float Sharpness = 0;   // 0 .. 1
    bool ChromaticAberration = false;
    float Offset = 0;
    float FishEyeDistortion = 0;  // -1 .. 1
    float GlitchAmount = 0;       // 0 .. 1
    bool Distortion = false;
    float LensDistortion = 0;  // 0 .. 1
    bool Vignette = false;
    engine::Color VignetteColor = engine::Color::Black();
    float VignetteAmount = 0;         // 0 .. 1
    float VignetteSoftness = 0.001f;  // 0.001 .. 1

    /// Every value in order; `afterBlurAmount(v)` describes what a holder keeps between the blur amount
    /// and the bloom switch (the settings' blur mask).
    template <class V, class Extra>
    void DescribeValues(V& v, Extra&& afterBlurAmount) {
        v("Blur", Blur);
        v("BlurAmount", BlurAmount);
        afterBlurAmount(v);
        v("Bloom", Bloom);
        v("BloomColor", BloomColor);
        v("BloomAmount", BloomAmount);
        v("BloomDiffuse", BloomDiffuse);
        v("BloomThreshold", BloomThreshold);
        v("BloomSoftness", BloomSoftness);
        v("LUT", LUT);
        v("LutAmount", LutAmount);
        v("SourceLut", SourceLut);
        v("ImageFiltering", ImageFiltering);
        v("Color", Color);
        v("Contrast", Contrast);
        v("Brightness", Brightness);
        v("Saturation", Saturation);
        v("Exposure", Exposure);
        v("Gamma", Gamma);
        v("Sharpness", Sharpness);
        v("ChromaticAberration", ChromaticAberration);
        v("Offset", Offset);
        v("FishEyeDistortion", FishEyeDistortion);
        v("GlitchAmount", GlitchAmount);
        v("Distortion", Distortion);
        v("LensDistortion", LensDistortion);
        v("Vignette", Vignette);
        v("VignetteColor", VignetteColor);
        v("VignetteAmount", VignetteAmount);
        v("VignetteSoftness", VignetteSoftness);
    }
};

/// The feature's settings: when its pass runs, its blit material, the blur mask and every value.
struct PostProcessMoxSettings : PostProcessMoxValues {
    engine::RenderPassEvent Event = engine::RenderPassEvent::AfterRenderingTransparents;
    engine::Ref<engine::Material> blitMaterial;
    engine::Ref<engine::Texture> BlurMask;

    template <class V>
    void Describe(V& v) {
        v("Event", Event);
        v("blitMaterial", blitMaterial);
        DescribeValues(v, [this](V& inner) { inner("BlurMask", BlurMask); });
    }
};
