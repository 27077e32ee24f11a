#pragma once
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/scene/Ref.h"
#include "game/rendering/MobilePostprocessingSettings.h"

/// Records the mobile post-processing chain for one camera: copy of the camera colour, optional blur,
/// optional bloom through downsampled targets, then the composite back onto the camera colour.
class MobilePostprocessingRenderPass : public engine::ScriptableRenderPass {
public:
    /// Pass indices of the uber material.
    enum MaterialPass { Composite = 0, BloomStep = 1, BloomPrefilter = 2, BlurStep = 3 };

    MobilePostprocessingRenderPass(engine::Material* material, MobilePostprocessingSettings* settings);

    void SetSettings(MobilePostprocessingSettings* shared) { settings = shared; }
    void Setup(const engine::RenderTargetIdentifier& source,
               const engine::RenderTargetIdentifier& destination);
    void Configure(engine::CommandBuffer& cmd,
                   const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    /// Releases every target the chain may hold, allocated this frame or not.
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    /// The camera colour target; set every frame before the pass is queued.
    engine::RenderTargetIdentifier Source;

private:
    void RecordChain(engine::CommandBuffer& cmd, engine::RenderTextureDescriptor description) const;
    void RecordBlur(engine::CommandBuffer& cmd, engine::RenderTextureDescriptor description) const;
    void RecordBloom(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& description) const;

    engine::Ref<engine::Material> postprocessMaterial;
    MobilePostprocessingSettings* settings;  // the feature's, shared
    int sourceCopy;
    engine::RenderTargetIdentifier bloomTex, tempRT1, tempRT2, tempRT3;
};
