#include <benchmark/benchmark.h>

#include "bench/core/FrameBench.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"

namespace {
using namespace engine;

// Ten thousand objects each moving under its own tween, long enough never to finish.
void BM_10000RunningPositionTweens(benchmark::State& state) {
    Application app;
    InstallTweens(app);
    for (int i = 0; i < 10000; ++i) {
        Transform& t = app.GetScene().CreateObject("Moving").GetTransform();
        Tween::Position(t, {100, 0, static_cast<float>(i)}, 1e6f).SetEase(Ease::OutBack);
    }
    bench::RunFrames(state, app);
}
BENCHMARK(BM_10000RunningPositionTweens);

// The same count as getter/setter float tweens, with no scene objects: the tween machinery alone.
void BM_10000RunningFloatTweens(benchmark::State& state) {
    Application app;
    InstallTweens(app);
    std::vector<float> values(10000);
    for (float& v : values) Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1e6f);
    bench::RunFrames(state, app);
}
BENCHMARK(BM_10000RunningFloatTweens);

// A thousand sequences of three tweens and two callbacks each (10 seconds long, looping never).
void BM_1000RunningSequences(benchmark::State& state) {
    Application app;
    InstallTweens(app);
    std::vector<float> values(1000);
    for (float& v : values) {
        auto set = [&v](float x) { v = x; };
        Sequence::Create()
            .Append(Tween::FloatFromTo(0, 1, 1e5f, set))
            .Insert(0, Tween::FloatFromTo(0, 2, 1e5f, set))
            .Append(Tween::FloatFromTo(1, 0, 1e5f, set))
            .InsertCallback(5e4f, [] {})
            .AppendCallback([] {});
    }
    bench::RunFrames(state, app);
}
BENCHMARK(BM_1000RunningSequences);

}  // namespace
