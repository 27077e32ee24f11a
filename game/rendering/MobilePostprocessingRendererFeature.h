#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/scene/Ref.h"
#include "game/rendering/MobilePostprocessingRenderPass.h"
#include "game/rendering/MobilePostprocessingSettings.h"

/// The mobile post-processing chain as a renderer feature of the pipeline's data: owns the uber material,
/// the effect settings and the pass.
class MobilePostprocessingRendererFeature : public engine::ScriptableRendererFeature {
public:
    MobilePostprocessingRendererFeature();
    ~MobilePostprocessingRendererFeature() override;

    /// The most recently constructed or created feature (none once it is destroyed).
    static MobilePostprocessingRendererFeature* Instance() { return instance.Get(); }

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
    /// Pushes every effect's keyword and global values again.
    void ReloadMaterialProperties();
    /// Hands the feature's own settings to the pass again and reloads them; `settings` itself is not kept.
    void SetNewPostprocessingValues(const MobilePostprocessingSettings& settings);

    MobilePostprocessingRenderPass* RenderPass() const { return renderPass.get(); }

    engine::Ref<engine::Material> postprocessMaterial;
    engine::RenderPassEvent renderPassEvent;
    MobilePostprocessingSettings settings;

    template <class V>
    void Describe(V& v) {
        v("postprocessMaterial", postprocessMaterial);
        v("renderPassEvent", renderPassEvent);
        v("settings", settings);
    }

private:
    static inline engine::Ref<MobilePostprocessingRendererFeature> instance;
    std::unique_ptr<MobilePostprocessingRenderPass> renderPass;
};
