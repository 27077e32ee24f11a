#include <benchmark/benchmark.h>

#include "bench/core/FrameBench.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

class Owner : public Component {};

Routine WaitLong() {
    while (true) co_await WaitForSeconds(1e6f);
}

Routine EveryFrame(int& ticks) {
    while (true) {
        co_await WaitForNextFrame{};
        ++ticks;
    }
}

Routine EveryTenthSecond(int& ticks) {
    WaitForSeconds wait(0.1f);
    while (true) {
        co_await wait;
        ++ticks;
    }
}

// Ten thousand routines waiting on a long timed wait: a frame costs next to nothing for them.
void BM_10000WaitingRoutines(benchmark::State& state) {
    Application app;
    Owner& owner = *app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    for (int i = 0; i < 10000; ++i) owner.StartRoutine(WaitLong());
    bench::RunFrames(state, app);
}
BENCHMARK(BM_10000WaitingRoutines);

// Ten thousand routines each resumed every frame.
void BM_10000RoutinesResumedEveryFrame(benchmark::State& state) {
    Application app;
    Owner& owner = *app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    int ticks = 0;
    for (int i = 0; i < 10000; ++i) owner.StartRoutine(EveryFrame(ticks));
    bench::RunFrames(state, app);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_10000RoutinesResumedEveryFrame);

// Ten thousand routines on a reused 0.1 s wait: about a sixth of them wake each frame.
void BM_10000RoutinesOnTimedWaits(benchmark::State& state) {
    Application app;
    Owner& owner = *app.GetScene().CreateObject("Owner").AddComponent<Owner>();
    int ticks = 0;
    for (int i = 0; i < 10000; ++i) {
        owner.StartRoutine(EveryTenthSecond(ticks));
        if (i % 1000 == 999) app.RunFrame();  // spread the wake-ups over frames
    }
    bench::RunFrames(state, app);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_10000RoutinesOnTimedWaits);

}  // namespace
