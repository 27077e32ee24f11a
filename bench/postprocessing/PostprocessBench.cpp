// Post-processing on the real duel, on real GL (Mesa's llvmpipe through SDL's offscreen window), uncapped:
// - BM_Duel: the whole game frame (script taps excluded, GPU wait included) with post-processing off, with
//   the mobile chain, with the second feature (the shipped look), at full and at the slow-device render
//   scale; median frame of a run.
// - BM_Stage: one part of a feature on a screen-sized picture (the duel's): the plain copy, the composite,
//   the blur, each bloom chain, the blurred copy, and the render scale's upscale; median of the draws.
// - BM_AdaptiveScale: the shipped pipeline as the game runs it; the render scale after the 3 s check and
//   the frames after it.
// Run with LP_NUM_THREADS=2 (two raster threads, as a phone might give us); POSTFX_SCREENS=DIR also writes
// a screenshot of every duel variant there, and BM_Screenshots one moment of the duel in every look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/gameplay/DuelSession.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/Screen.h"
#include "engine/render/Blitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/Texture.h"
#include "game/rendering/MobilePostprocessingRendererFeature.h"
#include "game/rendering/PostProcessMox.h"

namespace {

constexpr uint32_t kSeed = 12345;
constexpr int kWarmUpFrames = 240;  // the level runs, both sides throw, every shader variant is compiled
constexpr int kMeasuredFrames = 300;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

/// CPU seconds of the whole process (our thread and llvmpipe's raster threads): the work, which a busy
/// machine does not inflate as it does wall time.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

template <class F>
double Seconds(F&& f) {
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void UseOffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

enum Variant { Off = 0, Mobile = 1, Mox = 2 };
const char* const kVariantNames[] = {"off", "mobile", "mox"};

/// A pipeline like the shipped one with only the chosen feature, at a render scale. Features are the
/// content's (shared, loaded once).
std::shared_ptr<engine::RenderPipelineAsset> PipelineFor(Variant variant, float scale) {
    auto* shipped = engine::AssetDatabase::Load<engine::RenderPipelineAsset>("rendering/DuelPipeline.json");
    auto asset = std::make_shared<engine::RenderPipelineAsset>();
    if (shipped) asset->ambientColor = shipped->ambientColor;
    asset->renderScale = scale;
    engine::ScriptableRendererFeature* feature = nullptr;
    if (variant == Mobile)
        feature = engine::AssetDatabase::Load<MobilePostprocessingRendererFeature>(
            "rendering/MobilePostprocessing.json");
    if (variant == Mox)
        feature = engine::AssetDatabase::Load<PostProcessMox>("rendering/PostProcessMox.json");
    if (feature) asset->AddFeature(std::shared_ptr<engine::ScriptableRendererFeature>(feature, [](auto*) {}));
    return asset;
}

void BM_Duel(benchmark::State& state) {
    UseOffscreenGl();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto variant = static_cast<Variant>(state.range(2));
    const float scale = static_cast<float>(state.range(3)) / 100.0f;
    for (auto _ : state) {
        bench::DuelSession duel(kSeed, width, height);
        engine::RenderPipeline& pipeline = engine::RenderModule::Current()->Pipeline();
        pipeline.SetAsset(PipelineFor(variant, scale));
        for (int frame = 0; frame < kWarmUpFrames; ++frame) duel.RunFrame();
        std::vector<double> frames;
        frames.reserve(kMeasuredFrames);
        const double cpuStart = ProcessCpuSeconds();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            duel.BeforeFrame();
            frames.push_back(Seconds([&] {
                duel.App().RunFrame();
                engine::Graphics::Server().Finish();
            }));
        }
        state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1000 / kMeasuredFrames;
        state.SetIterationTime(Median(frames));
        state.counters["fps"] = 1 / Median(frames);
        state.counters["enemyHits"] = duel.EnemyHits();
        if (const char* dir = std::getenv("POSTFX_SCREENS")) {
            std::string file = std::string(dir) + "/duel_" + kVariantNames[variant] + "_" +
                               std::to_string(width) + "x" + std::to_string(height) + "_scale" +
                               std::to_string(state.range(3)) + ".png";
            pipeline.SaveScreenshot(file);
        }
    }
    state.SetLabel(std::string(kVariantNames[variant]) + " scale " + std::to_string(scale).substr(0, 4));
}

void DuelArgs(benchmark::internal::Benchmark* b) {
    for (int variant : {Off, Mobile, Mox}) b->Args({720, 1280, variant, 100});
    b->Args({720, 1280, Mox, 80});
    for (int variant : {Off, Mobile, Mox}) b->Args({1080, 1920, variant, 100});
    for (int variant : {Off, Mox}) b->Args({1080, 1920, variant, 60});
}
BENCHMARK(BM_Duel)->Apply(DuelArgs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

/// The shipped pipeline, its frame-rate check included: frames after the check at the scale it chose.
void BM_AdaptiveScale(benchmark::State& state) {
    UseOffscreenGl();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        bench::DuelSession duel(kSeed, width, height);
        engine::RenderPipeline& pipeline = engine::RenderModule::Current()->Pipeline();
        pipeline.Asset().SetRenderScale(1);  // a previous run in this process may have lowered it
        const auto start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < 4.0) duel.RunFrame();
        std::vector<double> frames;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            duel.BeforeFrame();
            frames.push_back(Seconds([&] {
                duel.App().RunFrame();
                engine::Graphics::Server().Finish();
            }));
        }
        state.SetIterationTime(Median(frames));
        state.counters["fps"] = 1 / Median(frames);
        state.counters["renderScale"] = pipeline.Asset().RenderScale();
    }
}
BENCHMARK(BM_AdaptiveScale)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

/// With POSTFX_SCREENS=DIR: one moment of the duel rendered with every look, side by side (same scene
/// state for all): no post-processing, the mobile chain, the second feature with each lookup strip, and
/// the camera blink at full weight.
void BM_Screenshots(benchmark::State& state) {
    UseOffscreenGl();
    const char* dir = std::getenv("POSTFX_SCREENS");
    for (auto _ : state) {
        if (!dir) {
            state.SkipWithError("set POSTFX_SCREENS=DIR to write the screenshots");
            break;
        }
        bench::DuelSession duel(kSeed, 720, 1280);
        for (int frame = 0; frame < 420; ++frame) duel.RunFrame();
        engine::RenderPipeline& pipeline = engine::RenderModule::Current()->Pipeline();
        auto shoot = [&](const std::string& name) {
            pipeline.RenderFrame(duel.App().GetScene());
            pipeline.SaveScreenshot(std::string(dir) + "/" + name + ".png");
        };
        pipeline.SetAsset(PipelineFor(Off, 1));
        shoot("off");
        pipeline.SetAsset(PipelineFor(Mobile, 1));
        shoot("mobile");
        auto* mox = engine::AssetDatabase::Load<PostProcessMox>("rendering/PostProcessMox.json");
        pipeline.SetAsset(PipelineFor(Mox, 1));
        for (const char* lut : {"Neutral", "Sunny", "Candy"}) {
            mox->settings.SourceLut =
                engine::AssetDatabase::Load<engine::Texture>(std::string("rendering/luts/") + lut + ".png");
            mox->Create();
            shoot(std::string("mox_") + lut);
        }
        auto* shipped =
            engine::AssetDatabase::Load<engine::RenderPipelineAsset>("rendering/DuelPipeline.json");
        pipeline.SetAsset(std::shared_ptr<engine::RenderPipelineAsset>(shipped, [](auto*) {}));
        CameraBlinkRequested().Invoke();
        shoot("shipped_blink");
    }
}
BENCHMARK(BM_Screenshots)->Iterations(1)->Unit(benchmark::kMillisecond);

enum Stage {
    Copy,
    MobileComposite,
    MobileBlur,
    BloomLow,
    BloomMedium,
    BloomHigh,
    MoxBlurredCopy,
    MoxComposite,
    Upscale,
    UpscaleTinting
};
const char* const kStageNames[] = {"copy alone",
                                   "mobile: copy + composite",
                                   "mobile: copy + blur (1 iteration) + composite",
                                   "mobile: copy + bloom low + composite",
                                   "mobile: copy + bloom medium + composite",
                                   "mobile: copy + bloom high + composite",
                                   "mox: copy + blurred copy (3 draws) + composite, no grade or vignette",
                                   "mox: the shipped settings (bloom, grade, vignette)",
                                   "render scale 0.6: the camera picture scaled onto the screen",
                                   "render scale 0.6: the same through the tinting copy, untinted"};

void BM_Stage(benchmark::State& state) {
    UseOffscreenGl();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto stage = static_cast<Stage>(state.range(2));
    bench::DuelSession duel(kSeed, width, height);  // a GL context and the game's content
    for (int frame = 0; frame < 30; ++frame) duel.RunFrame();
    auto picture = std::make_unique<engine::RenderTexture>(
        engine::RenderTextureDescriptor{width, height, 24, engine::TextureFilter::Bilinear});
    engine::RenderPipeline& pipeline = engine::RenderModule::Current()->Pipeline();
    // The duel's last picture as the input.
    engine::Blitter::Copy(pipeline.ScreenTarget(), picture.get(), width, height);
    auto* mobile = engine::AssetDatabase::Load<MobilePostprocessingRendererFeature>(
        "rendering/MobilePostprocessing.json");
    auto* mox = engine::AssetDatabase::Load<PostProcessMox>("rendering/PostProcessMox.json");
    MobilePostprocessingSettings mobileSettings = mobile->settings;
    mobileSettings.bloomSettings.enabled = false;
    mobileSettings.blurSettings.enabled = stage == MobileBlur;
    mobileSettings.blurSettings.iterations = 1;
    if (stage >= BloomLow && stage <= BloomHigh) {
        mobileSettings.bloomSettings.enabled = true;
        mobileSettings.bloomSettings.quality = static_cast<BloomQuality>(stage - BloomLow);
    }
    mobile->Create();
    MobilePostprocessingRenderPass mobilePass(mobile->postprocessMaterial.Get(), &mobileSettings);
    mobilePass.Setup(engine::RenderTargetIdentifier::CameraTarget(),
                     engine::RenderTargetIdentifier::CameraTarget());
    PostProcessMoxSettings moxSettings = mox->settings;
    if (stage == MoxBlurredCopy) moxSettings.LUT = moxSettings.Vignette = false;
    PostProcessMoxPass moxPass(moxSettings, "bench");
    moxPass.Setup(engine::RenderTargetIdentifier::CameraTarget());
    engine::Camera* camera = engine::Camera::Main();
    engine::CommandContext context{picture.get(), width, height};
    engine::RenderingData data;
    data.cameraData = {camera, picture->Descriptor(), 1};

    const int copyId = engine::ShaderProperty::ToId("_BenchCopy");
    // The pipeline's picture at render scale 0.6, as the frame-rate check leaves it on a slow device.
    auto small = std::make_unique<engine::RenderTexture>(engine::RenderTextureDescriptor{
        width * 6 / 10, height * 6 / 10, 24, engine::TextureFilter::Bilinear});
    engine::Blitter::Copy(*picture, small.get(), width, height);
    auto run = [&] {
        engine::ScriptableRenderContext ctx(context);
        engine::CommandBuffer cleanup;
        if (stage == Upscale) {
            engine::Blitter::Copy(*small, picture.get(), width, height);
        } else if (stage == UpscaleTinting) {
            engine::Blitter::CopyTinted(*small, picture.get(), {}, width, height);
        } else if (stage == Copy) {
            engine::CommandBuffer cmd;
            engine::RenderTextureDescriptor d = picture->Descriptor();
            d.depthBufferBits = 0;
            cmd.GetTemporaryRT(copyId, d, engine::TextureFilter::Bilinear);
            cmd.Blit(engine::RenderTargetIdentifier::CameraTarget(), copyId);
            cmd.ReleaseTemporaryRT(copyId);
            ctx.ExecuteCommandBuffer(cmd);
        } else if (stage <= BloomHigh) {
            mobilePass.Execute(ctx, data);
            mobilePass.FrameCleanup(cleanup);
        } else {
            moxPass.Execute(ctx, data);
            moxPass.FrameCleanup(cleanup);
        }
        cleanup.Execute(context);
        engine::Graphics::Server().Finish();
    };
    for (int i = 0; i < 5; ++i) run();  // compile the variants
    std::vector<double> times;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        double t = Seconds(run);
        times.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["median_ms"] = Median(times) * 1000;
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpuStart) * 1000 / times.size();
    state.SetLabel(kStageNames[stage]);
}

void StageArgs(benchmark::internal::Benchmark* b) {
    for (int size : {0, 1})
        for (int stage = Copy; stage <= UpscaleTinting; ++stage)
            b->Args({size ? 1080 : 720, size ? 1920 : 1280, stage});
}
BENCHMARK(BM_Stage)->Apply(StageArgs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

}  // namespace
