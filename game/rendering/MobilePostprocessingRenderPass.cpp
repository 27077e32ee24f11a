/*
 * Records a camera's post-processing into a pooled command buffer. Execute decides whether the
 * camera gets the chain; RecordChain then copies the camera colour to a temporary target, lets
 * blur and bloom work from that copy, and composites it back onto the source. Setup must supply
 * the source before Execute, and FrameCleanup releases the temporary targets afterwards. Settings
 * are read through a shared pointer at recording time, so a change to them shows up the next time
 * the pass executes.
 */
#include "game/rendering/MobilePostprocessingRenderPass.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/SceneObject.h"

using engine::CommandBuffer;
using engine::RenderTargetIdentifier;
using engine::RenderTextureDescriptor;
using engine::ShaderProperty;
using engine::TextureFilter;

namespace {

struct TargetIds {
    int bloomTex = ShaderProperty::ToId("_BloomTex");
    int tempRT1 = ShaderProperty::ToId("_TempRT1");
    int tempRT2 = ShaderProperty::ToId("_BloomTemp2");
    int tempRT3 = ShaderProperty::ToId("_BloomTemp3");
    int sourceCopy = ShaderProperty::ToId("_PostprocessSourceCopy");
};

// The names are resolved on the first call rather than during static initialisation, and the same
// ids serve later calls.
const TargetIds& Ids() {
    static const TargetIds ids;
    return ids;
}

/// In the game's frame loop; without one (tools, previews) every camera gets the full chain.
bool ApplicationIsPlaying() {
    return engine::Application::Current() != nullptr;
}

/// Targets and draws of one bloom quality: the bloom target at screen / bloomDivisor, the chain's targets
/// at screen / divisor (0 = unused), and the down- and up-sampling draws between them (0 = the bloom
/// target, 1 to 3 = the chain), after the prefilter into the bloom target.
struct BloomChain {
    int bloomDivisor;
    std::array<int, 3> divisors;
    std::vector<std::pair<int, int>> steps;
};

// Each step list ends by drawing into target 0, so the finished bloom is in the bloom target
// whatever the quality. On a 1920 x 1080 screen, Low uses a 480 x 270 bloom target and one 120 x
// 67 chain target, and draws back and forth between them twice. Medium is also the answer for a
// value outside the three cases.
const BloomChain& ChainOf(BloomQuality quality) {
    static const BloomChain low{4, {16, 0, 0}, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}};
    static const BloomChain medium{4, {8, 16, 0}, {{0, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 1}, {1, 0}}};
    static const BloomChain high{
        2, {4, 8, 12}, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}}};
    switch (quality) {
        case BloomQuality::Low:
            return low;
        case BloomQuality::High:
            return high;
        case BloomQuality::Medium:
            break;
    }
    return medium;
}

RenderTextureDescriptor Sized(RenderTextureDescriptor description, int width, int height) {
    description.width = width;
    description.height = height;
    return description;
}

}  // namespace

MobilePostprocessingRenderPass::MobilePostprocessingRenderPass(engine::Material* material,
                                                               MobilePostprocessingSettings* settings)
    : postprocessMaterial(material),
      settings(settings),
      sourceCopy(Ids().sourceCopy),
      bloomTex(Ids().bloomTex),
      tempRT1(Ids().tempRT1),
      tempRT2(Ids().tempRT2),
      tempRT3(Ids().tempRT3) {}

// The destination is ignored: the composite writes back to the source.
void MobilePostprocessingRenderPass::Setup(const RenderTargetIdentifier& source,
                                           const RenderTargetIdentifier&) {
    Source = source;
}

void MobilePostprocessingRenderPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {}

void MobilePostprocessingRenderPass::Execute(engine::ScriptableRenderContext& context,
                                             engine::RenderingData& renderingData) {
    CommandBuffer* cmd = engine::CommandBufferPool::Get("Mobile Postprocess Pass");
    engine::Camera* camera = renderingData.cameraData.camera;
    static const int mainCameraTag = engine::SceneObject::TagId("MainCamera");
    const bool mainCamera = camera && camera->GetSceneObject().CompareTag(mainCameraTag);
    // While the application runs, only the camera tagged MainCamera gets the effects.
    if (!mainCamera && ApplicationIsPlaying())
        cmd->Blit(Source, Source);
    else
        RecordChain(*cmd, renderingData.cameraData.cameraTargetDescriptor);
    // Executed before the release, since a pooled buffer may be handed out again once returned.
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void MobilePostprocessingRenderPass::RecordChain(CommandBuffer& cmd,
                                                 RenderTextureDescriptor description) const {
    // Only colour is processed, so the targets need no depth. The description is a by-value copy,
    // which leaves the camera's own unchanged.
    description.depthBufferBits = 0;
    cmd.GetTemporaryRT(sourceCopy, description, TextureFilter::Bilinear);
    cmd.Blit(Source, sourceCopy);
    // Blur goes first and leaves its result in sourceCopy, so bloom is extracted from the blurred
    // picture.
    RecordBlur(cmd, description);
    RecordBloom(cmd, description);
    // Reading the copy while writing the source keeps the draw from sampling the target it renders
    // to.
    cmd.Blit(sourceCopy, Source, postprocessMaterial.Get(), Composite);
}

void MobilePostprocessingRenderPass::RecordBlur(CommandBuffer& cmd,
                                                RenderTextureDescriptor description) const {
    const BlurSettings& blur = settings->blurSettings;
    if (!blur.enabled || blur.iterations < 1) return;
    // A downsample below 1 in the data would divide by zero: it counts as full size.
    const int downsample = std::max(1, blur.downsample);
    description =
        Sized(description, engine::Screen::Width() / downsample, engine::Screen::Height() / downsample);
    cmd.GetTemporaryRT(tempRT1.id, description, TextureFilter::Bilinear);
    engine::Material* material = postprocessMaterial.Get();
    // Each iteration draws there and back, so the result always ends in sourceCopy. With
    // downsample 2 on a 1080 x 1920 screen, 3 iterations make 6 draws through a 540 x 960 target.
    for (int i = 0; i < blur.iterations; ++i) {
        cmd.Blit(sourceCopy, tempRT1, material, BlurStep);
        cmd.Blit(tempRT1, sourceCopy, material, BlurStep);
    }
    // Released here because bloom allocates the same id again at its own size.
    cmd.ReleaseTemporaryRT(tempRT1.id);
}

void MobilePostprocessingRenderPass::RecordBloom(CommandBuffer& cmd,
                                                 const RenderTextureDescriptor& description) const {
    const BloomSettings& bloom = settings->bloomSettings;
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // The size limit also keeps the divided targets from shrinking to nothing: a side of 65 pixels
    // still gives 65 / 16 = 4 at the largest divisor.
    if (!bloom.enabled || w <= 64 || h <= 64) return;
    const BloomChain& chain = ChainOf(bloom.quality);
    const RenderTargetIdentifier targets[] = {bloomTex, tempRT1, tempRT2, tempRT3};
    // The bloom target takes the camera's description; the chain below it is sized alone.
    cmd.GetTemporaryRT(bloomTex.id, Sized(description, w / chain.bloomDivisor, h / chain.bloomDivisor),
                       TextureFilter::Bilinear);
    // Stops at the first unused divisor. The index is shifted by one because targets[0] is the
    // bloom target, allocated above.
    for (size_t i = 0; i < chain.divisors.size() && chain.divisors[i] > 0; ++i)
        cmd.GetTemporaryRT(targets[i + 1].id, w / chain.divisors[i], h / chain.divisors[i], 0,
                           TextureFilter::Bilinear);
    engine::Material* material = postprocessMaterial.Get();
    cmd.Blit(sourceCopy, bloomTex, material, BloomPrefilter);
    for (auto [from, to] : chain.steps) cmd.Blit(targets[from], targets[to], material, BloomStep);
    // The composite's blit takes sourceCopy as its input, so the bloom result is published as a
    // global texture under its own id.
    cmd.SetGlobalTexture(bloomTex.id, bloomTex);
}

// Runs after the chain because the composite still needs sourceCopy and the bloom target once
// RecordBloom has returned.
void MobilePostprocessingRenderPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(sourceCopy);
    cmd.ReleaseTemporaryRT(bloomTex.id);
    cmd.ReleaseTemporaryRT(tempRT1.id);
    cmd.ReleaseTemporaryRT(tempRT2.id);
    cmd.ReleaseTemporaryRT(tempRT3.id);
}
