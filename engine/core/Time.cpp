/*
 * Advances the current context's scaled and unscaled clocks by each frame's delta.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

detail::TimeState::TimeState() : start(SteadySeconds()) {}

double Time::RealtimeSinceStartup() {
    const detail::TimeState& s = S();
    // This sum changes only in BeginFrame, so the value holds still within a frame.
    if (s.deterministic) return s.unscaledTime;
    return SteadySeconds() - s.start;
}

void Time::BeginFrame(float unscaledDelta) {
    detail::TimeState& s = S();
    s.unscaledDeltaTime = unscaledDelta;
    s.deltaTime = unscaledDelta * s.timeScale;
    s.unscaledTime += unscaledDelta;
    // Must follow the deltaTime update, or the previous frame's delta would be added.
    s.time += s.deltaTime;
    ++s.frameCount;
}

}  // namespace engine
