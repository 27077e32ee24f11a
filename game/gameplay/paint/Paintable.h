#pragma once
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// A surface that keeps the paint thrown objects leave on it: four square targets in the texture space
/// of its mesh (the mask strokes go into, a copy the next stroke reads, the islands its mesh covers and
/// the dilated mask its material shows). Prepared before its first frame; disabling it loses the paint.
/// The targets come from the render texture pool and go back to it when the surface is switched off, so
/// the next level's surfaces take over the last one's memory instead of allocating 16 MB each; the islands
/// map is the paint manager's, shared by the surfaces of one mesh layout.
class Paintable : public engine::Component {
public:
    static constexpr int TEXTURE_SIZE = 1024;

    template <class V>
    void Describe(V& v) {
        v("extendsIslandOffset", extendsIslandOffset);
    }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The targets while the surface is on (nullptr before its start and while it is off).
    engine::RenderTexture* getMask() const { return maskRenderTexture; }
    engine::RenderTexture* getUVIslands() const { return uvIslandsRenderTexture; }
    engine::RenderTexture* getExtend() const { return extendIslandsRenderTexture; }
    engine::RenderTexture* getSupport() const { return supportTexture; }
    engine::Renderer* getRenderer() const { return rend.Get(); }
    /// False while the islands map is the one the paint manager keeps for this mesh's texture layout.
    bool ownsIslands() const { return islandsOwned; }
    /// What each of the four targets is.
    static engine::RenderTextureDescriptor TargetDescriptor();

    float extendsIslandOffset = 1;  // texels the paint grows out of its islands

private:
    /// Takes the targets from the pool, shows the dilated mask on the material and clears them.
    void TakeTargets();
    void GiveBackTargets();

    engine::RenderTexture* maskRenderTexture = nullptr;
    engine::RenderTexture* supportTexture = nullptr;
    engine::RenderTexture* uvIslandsRenderTexture = nullptr;
    engine::RenderTexture* extendIslandsRenderTexture = nullptr;
    bool started = false;
    bool islandsOwned = true;
    engine::Ref<engine::Renderer> rend;
    const int maskTextureID = engine::Shader::PropertyToID("_MaskTexture");
};
