#pragma once
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A surface that keeps the paint thrown objects leave on it: four square targets in the texture space
/// of its mesh (the mask strokes go into, a copy the next stroke reads, the islands its mesh covers and
/// the dilated mask its material shows). Prepared once before its first frame; disabling it loses the
/// paint.
class Paintable : public engine::Component {
public:
    static constexpr int TEXTURE_SIZE = 1024;

    template <class V>
    void Describe(V& v) {
        v("extendsIslandOffset", extendsIslandOffset);
    }

    void Start() override;
    void OnDisable() override;

    engine::RenderTexture* getMask() const { return maskRenderTexture.get(); }
    engine::RenderTexture* getUVIslands() const { return uvIslandsRenderTexture.get(); }
    engine::RenderTexture* getExtend() const { return extendIslandsRenderTexture.get(); }
    engine::RenderTexture* getSupport() const { return supportTexture.get(); }
    engine::Renderer* getRenderer() const { return rend.Get(); }

    float extendsIslandOffset = 1;  // texels the paint grows out of its islands

private:
    std::unique_ptr<engine::RenderTexture> maskRenderTexture;
    std::unique_ptr<engine::RenderTexture> supportTexture;
    std::unique_ptr<engine::RenderTexture> uvIslandsRenderTexture;
    std::unique_ptr<engine::RenderTexture> extendIslandsRenderTexture;
    engine::Ref<engine::Renderer> rend;
    const int maskTextureID = engine::Shader::PropertyToID("_MaskTexture");
};
