#pragma once
#include <cstdint>

#include "engine/core/EngineContext.h"

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int64_t frameCount = 0;
    bool deterministic = false;
    /// Wall-clock seconds (steady clock) when this state began.
    double start = 0;
    TimeState();
    static constexpr size_t kFixedSlot = 0;
};
}  // namespace detail

/// Frame timing of the current application (its engine context). The application's frame loop advances
/// it; game code reads it and may set the scale.
class Time {
public:
    /// Scaled seconds of the current frame.
    static float DeltaTime() { return S().deltaTime; }
    /// Real seconds of the current frame, regardless of the time scale.
    static float UnscaledDeltaTime() { return S().unscaledDeltaTime; }
    /// Scaled seconds since start-up, at the start of this frame.
    static double TimeSinceStart() { return S().time; }
    /// Unscaled seconds since start-up, at the start of this frame.
    static double UnscaledTime() { return S().unscaledTime; }
    /// Real seconds since start-up. In a deterministic run (fixed-step headless) this follows the
    /// frame loop's clock instead of the wall clock.
    static double RealtimeSinceStartup();
    static float TimeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    static int64_t FrameCount() { return S().frameCount; }
    /// Seconds per physics step.
    static float FixedDeltaTime() { return S().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { S().fixedDeltaTime = dt > 0 ? dt : 0.02f; }

    /// Starts a frame of `unscaledDelta` real seconds (called by the frame loop).
    static void BeginFrame(float unscaledDelta);
    /// Deterministic runs: real time advances only with the frame loop.
    static void SetDeterministic(bool deterministic) { S().deterministic = deterministic; }

private:
    static detail::TimeState& S() { return EngineContext::Current().Get<detail::TimeState>(); }
};

}  // namespace engine
