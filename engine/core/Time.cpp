#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point& StartPoint() {
    static Clock::time_point start = Clock::now();
    return start;
}
}  // namespace

double Time::RealtimeSinceStartup() {
    if (s_.deterministic) return s_.unscaledTime;
    return std::chrono::duration<double>(Clock::now() - StartPoint()).count();
}

void Time::BeginFrame(float unscaledDelta) {
    s_.unscaledDeltaTime = unscaledDelta;
    s_.deltaTime = unscaledDelta * s_.timeScale;
    s_.unscaledTime += unscaledDelta;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

void Time::Reset() {
    bool deterministic = s_.deterministic;
    s_ = detail::TimeState{};
    s_.deterministic = deterministic;
    StartPoint() = Clock::now();
}

}  // namespace engine
