#pragma once
#include <benchmark/benchmark.h>

#include "bench/core/AllocationCounter.h"
#include "engine/platform/Application.h"

namespace bench {

/// Runs one frame per benchmark iteration and reports the allocations per frame.
inline void RunFrames(benchmark::State& state, engine::Application& app) {
    for (int i = 0; i < 3; ++i) app.RunFrame();  // starts, first steps, path measuring
    int64_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(AllocationCount() - before) / static_cast<double>(frames) : 0.0;
}

}  // namespace bench
