#include "game/rendering/MobilePostprocessingRenderPass.h"

#include <algorithm>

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

const TargetIds& Ids() {
    static const TargetIds ids;
    return ids;
}

/// In the game's frame loop; without one (tools, previews) every camera gets the full chain.
bool ApplicationIsPlaying() {
    return engine::Application::Current() != nullptr;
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

void MobilePostprocessingRenderPass::Setup(const RenderTargetIdentifier& source,
                                           const RenderTargetIdentifier&) {
    Source = source;
}

void MobilePostprocessingRenderPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {}

void MobilePostprocessingRenderPass::Execute(engine::ScriptableRenderContext& context,
                                             engine::RenderingData& renderingData) {
    CommandBuffer* cmd = engine::CommandBufferPool::Get("Mobile Postprocess Pass");
    engine::Camera* camera = renderingData.cameraData.camera;
    const bool mainCamera = camera && camera->GetSceneObject().CompareTag("MainCamera");
    if (!mainCamera && ApplicationIsPlaying())
        cmd->Blit(Source, Source);
    else
        RecordChain(*cmd, renderingData.cameraData.cameraTargetDescriptor);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void MobilePostprocessingRenderPass::RecordChain(CommandBuffer& cmd,
                                                 RenderTextureDescriptor description) const {
    description.depthBufferBits = 0;
    cmd.GetTemporaryRT(sourceCopy, description, TextureFilter::Bilinear);
    cmd.Blit(Source, sourceCopy);
    RecordBlur(cmd, description);
    RecordBloom(cmd, description);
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
    for (int i = 0; i < blur.iterations; ++i) {
        cmd.Blit(sourceCopy, tempRT1, material, BlurStep);
        cmd.Blit(tempRT1, sourceCopy, material, BlurStep);
    }
    cmd.ReleaseTemporaryRT(tempRT1.id);
}

void MobilePostprocessingRenderPass::RecordBloom(CommandBuffer& cmd,
                                                 const RenderTextureDescriptor& description) const {
    const BloomSettings& bloom = settings->bloomSettings;
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (!bloom.enabled || w <= 64 || h <= 64) return;
    engine::Material* material = postprocessMaterial.Get();
    auto step = [&](const RenderTargetIdentifier& from, const RenderTargetIdentifier& to) {
        cmd.Blit(from, to, material, BloomStep);
    };
    // The first target takes the camera's description, the chain below it is sized alone.
    auto chain = [&](const RenderTargetIdentifier& target, int width, int height) {
        cmd.GetTemporaryRT(target.id, width, height, 0, TextureFilter::Bilinear);
    };
    switch (bloom.quality) {
        case BloomQuality::Low:
            cmd.GetTemporaryRT(bloomTex.id, Sized(description, w / 4, h / 4), TextureFilter::Bilinear);
            chain(tempRT1, w / 16, h / 16);
            cmd.Blit(sourceCopy, bloomTex, material, BloomPrefilter);
            step(bloomTex, tempRT1);
            step(tempRT1, bloomTex);
            step(bloomTex, tempRT1);
            step(tempRT1, bloomTex);
            break;
        case BloomQuality::Medium:
            cmd.GetTemporaryRT(bloomTex.id, Sized(description, w / 4, h / 4), TextureFilter::Bilinear);
            chain(tempRT1, w / 8, h / 8);
            chain(tempRT2, w / 16, h / 16);
            cmd.Blit(sourceCopy, bloomTex, material, BloomPrefilter);
            step(bloomTex, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, bloomTex);
            break;
        case BloomQuality::High:
            cmd.GetTemporaryRT(bloomTex.id, Sized(description, w / 2, h / 2), TextureFilter::Bilinear);
            chain(tempRT1, w / 4, h / 4);
            chain(tempRT2, w / 8, h / 8);
            chain(tempRT3, w / 12, h / 12);
            cmd.Blit(sourceCopy, bloomTex, material, BloomPrefilter);
            step(bloomTex, tempRT1);
            step(tempRT1, tempRT2);
            step(tempRT2, tempRT3);
            step(tempRT3, tempRT2);
            step(tempRT2, tempRT3);
            step(tempRT3, tempRT2);
            step(tempRT2, tempRT1);
            step(tempRT1, bloomTex);
            break;
    }
    cmd.SetGlobalTexture(bloomTex.id, bloomTex);
}

void MobilePostprocessingRenderPass::FrameCleanup(CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(sourceCopy);
    cmd.ReleaseTemporaryRT(bloomTex.id);
    cmd.ReleaseTemporaryRT(tempRT1.id);
    cmd.ReleaseTemporaryRT(tempRT2.id);
    cmd.ReleaseTemporaryRT(tempRT3.id);
}
