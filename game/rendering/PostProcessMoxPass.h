#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/Texture3D.h"
#include "engine/scene/Ref.h"
#include "game/rendering/PostProcessMoxSettings.h"

/// The second feature's pass, built from one snapshot of its settings: a blurred copy of the screen for
/// blur and bloom, the lookup-table grade, filtering, aberration with glitch, lens distortion and vignette,
/// all values set on its own material. Owns the 3D table it converted (freed with the pass).
class PostProcessMoxPass : public engine::ScriptableRenderPass {
public:
    PostProcessMoxPass(const PostProcessMoxSettings& settings, std::string tag);
    ~PostProcessMoxPass() override;
    PostProcessMoxPass(const PostProcessMoxPass&) = delete;
    PostProcessMoxPass& operator=(const PostProcessMoxPass&) = delete;

    void Setup(const engine::RenderTargetIdentifier& source) { this->source = source; }
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer& cmd) override;

    /// Blurred-copy draws chosen from the last bloom or blur amount (3 before the first frame).
    int NumberOfPasses() const { return numberOfPasses; }
    /// The 3D table converted from the source strip, or nullptr.
    engine::Texture3D* Converted3D() const { return converted3D.get(); }
    const std::string& Tag() const { return tag; }

private:
    void RecordBlurredCopy(engine::CommandBuffer& cmd);
    void ApplyBloomAndBlur(engine::Material& m);
    void ApplyLut(engine::Material& m);
    void ApplyFiltering(engine::Material& m) const;
    void ApplyAberration(engine::Material& m);
    void ApplyDistortionAndVignette(engine::Material& m) const;
    void ConvertLut();

    engine::Ref<engine::Material> material;
    engine::RenderTargetIdentifier source;
    engine::RenderTargetIdentifier blurTemp, blurTemp1, blurTex, tempCopy;
    bool maskSet = false;
    int numberOfPasses = 3;
    std::string tag;
    PostProcessMoxValues values;  // the snapshot of every effect value
    engine::Ref<engine::Texture> blurMask;
    engine::Ref<engine::Texture> previous;
    std::unique_ptr<engine::Texture3D> converted3D;
    float t = 0, a = 0, knee = 0;
};
