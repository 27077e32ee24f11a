// Frame cost on the GPU (Mesa's software rasteriser when run as documented): a clear-and-present frame
// next to the duel-like scene, at 720x1280 and 1080x1920, in one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/render/DuelScene.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderModule.h"
#include "engine/servers/null/NullWindowServer.h"

namespace {

using namespace engine;

/// One hidden GL window for the whole program; each benchmark builds its own application on it.
SdlWindowServer& Window() {
    static SdlWindowServer* w = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* win = new SdlWindowServer();
        WindowSettings s;
        s.width = 64;
        s.height = 64;
        s.visible = false;
        if (!win->Open(s)) std::abort();
        return win;
    }();
    return *w;
}

struct World {
    std::unique_ptr<Application> app;
    RenderModule* module = nullptr;
    bench::DuelScene scene;

    World(int w, int h, bool withScene, bool lowPoly = false) {
        Window();
        ApplicationSettings s;
        s.width = w;
        s.height = h;
        app = std::make_unique<Application>(s);
        auto window = std::make_unique<NullWindowServer>();
        WindowSettings ws;
        ws.width = w;
        ws.height = h;
        window->Open(ws);
        module = &RenderModule::Install(*app, std::move(window), std::make_unique<GlRenderServer>());
        module->Pipeline().SetPresentToWindow(false);
        if (withScene) scene.Build(app->GetScene(), lowPoly);
    }
    void Frame() {
        app->RunFrame();
        module->Server().Finish();  // count the rasteriser's work, not just the submission
    }
};

void Run(benchmark::State& state, bool withScene, bool lowPoly = false) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), withScene, lowPoly);
    for (int i = 0; i < 3; ++i) world.Frame();  // compile shaders, fill pools
    for (auto _ : state) world.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (withScene) {
        auto* ps = world.app->GetScene().FindObjectOfType<ParticleSystem>();
        state.counters["particles"] = ps ? ps->ParticleCount() : 0;
        state.counters["draws"] = world.module->Server().Stats().drawCalls;
        state.counters["triangles"] = static_cast<double>(world.module->Server().Stats().trianglesDrawn);
    }
}

void BM_ClearAndPresent(benchmark::State& state) {
    Run(state, false);
}
void BM_DuelScene(benchmark::State& state) {
    Run(state, true);
}
void BM_DuelSceneLowPoly(benchmark::State& state) {
    Run(state, true, true);
}

BENCHMARK(BM_ClearAndPresent)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DuelScene)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DuelSceneLowPoly)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

/// `bench_render --screenshot=FILE` writes one frame of the duel scene at 720x1280 and exits.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) {
            World world(720, 1280, true);
            world.Frame();
            return world.module->Pipeline().SaveScreenshot(argv[i] + 13) ? 0 : 1;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
