// One paint stroke on the duel's floor, windowed on real GL (Mesa's llvmpipe when run as documented), as
// the game draws it (only the texels the brush can reach) next to the same stroke drawn again over whole
// targets, as strokes were drawn before, in one run. The rasteriser is waited for, so its work counts.
#include <benchmark/benchmark.h>

#include "bench/gameplay/DuelSession.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"

namespace {

constexpr uint32_t kSeed = 7;
constexpr int kWidth = 720, kHeight = 1280;

Paintable* Floor(engine::Application& app) {
    for (Paintable* p : app.GetScene().FindObjectsOfType<Paintable>())
        if (p->GetSceneObject().Name() == "Floor") return p;
    return nullptr;
}

void Stroke(benchmark::State& state, bool alsoOverWholeTargets) {
    bench::DuelSession duel(kSeed, kWidth, kHeight);
    for (int i = 0; i < 10; ++i) duel.RunFrame();  // the level spawned, its surfaces prepared
    PaintManager* manager = PaintManager::instance();
    Paintable* floor = Floor(duel.App());
    if (!manager || !floor) {
        state.SkipWithError("no paint manager or floor in the duel scene");
        return;
    }
    engine::RenderServer& server = engine::RenderModule::Current()->Server();
    const engine::Vector3 centre = floor->GetTransform().Position();
    engine::CommandBuffer whole;
    for (auto _ : state) {
        manager->paint(*floor, centre, 0.3f, 0.5f, 0.5f, engine::Color(0.2f, 0.8f, 0.2f, 1));
        if (alsoOverWholeTargets) {  // the stroke's materials still hold its settings
            whole.SetRenderTarget(floor->getMask());
            whole.DrawRenderer(floor->getRenderer(), manager->PaintMaterial(), 0);
            whole.Blit(floor->getMask(), floor->getSupport());
            whole.Blit(floor->getMask(), floor->getExtend(), manager->ExtendMaterial());
            engine::Graphics::ExecuteCommandBuffer(whole);
            whole.Clear();
        }
        server.Finish();
    }
}

void BM_PaintStroke(benchmark::State& state) {
    Stroke(state, false);
}
void BM_PaintStrokeOverWholeTargets(benchmark::State& state) {
    Stroke(state, true);
}

}  // namespace

BENCHMARK(BM_PaintStroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintStrokeOverWholeTargets)->Unit(benchmark::kMillisecond);
