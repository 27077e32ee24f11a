#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Settings of the render pipeline, as data: render scale, ambient light and the renderer features.
class RenderPipelineAsset : public Asset {
public:
    /// Fraction of the screen resolution the scene renders at before being scaled up (0.1 .. 2).
    float renderScale = 1;
    Color ambientColor{0.45f, 0.45f, 0.5f, 1};
    /// After opaque objects, copy each camera's depth into the global texture "_CameraDepthTexture"
    /// (depth 0..1 in red) for effects that read it; off saves a copy per camera.
    bool depthTexture = false;
    /// Content path of the shader variant list compiled while the pipeline is set up, so that none is
    /// compiled during play ("" = none).
    std::string shaderVariants;

    float RenderScale() const { return renderScale < 0.1f ? 0.1f : (renderScale > 2 ? 2 : renderScale); }
    void SetRenderScale(float scale) { renderScale = scale; }

    const std::vector<Ref<ScriptableRendererFeature>>& Features() const { return features_; }
    /// Adds a feature owned by the asset.
    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
        features_.push_back(feature.get());
        owned_.push_back(std::move(feature));
    }

    template <class V>
    void Describe(V& v) {
        v("renderScale", renderScale);
        v("ambientColor", ambientColor);
        v("depthTexture", depthTexture);
        v("shaderVariants", shaderVariants);
        v("rendererFeatures", features_);
    }

private:
    std::vector<Ref<ScriptableRendererFeature>> features_;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> owned_;
};

}  // namespace engine
