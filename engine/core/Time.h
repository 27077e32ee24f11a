#pragma once
#include <cstdint>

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
};
}  // namespace detail

/// Frame timing. The application's frame loop advances it; game code reads it and may set the scale.
class Time {
public:
    /// Scaled seconds of the current frame.
    static float DeltaTime() { return s_.deltaTime; }
    /// Real seconds of the current frame, regardless of the time scale.
    static float UnscaledDeltaTime() { return s_.unscaledDeltaTime; }
    /// Scaled seconds since start-up, at the start of this frame.
    static double TimeSinceStart() { return s_.time; }
    /// Unscaled seconds since start-up, at the start of this frame.
    static double UnscaledTime() { return s_.unscaledTime; }
    /// Real seconds since start-up. In a deterministic run (fixed-step headless) this follows the
    /// frame loop's clock instead of the wall clock.
    static double RealtimeSinceStartup();
    static float TimeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int64_t FrameCount() { return s_.frameCount; }
    /// Seconds per physics step.
    static float FixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt > 0 ? dt : 0.02f; }

    /// Starts a frame of `unscaledDelta` real seconds (called by the frame loop).
    static void BeginFrame(float unscaledDelta);
    /// Back to start-up values (a new application or test).
    static void Reset();
    /// Deterministic runs: real time advances only with the frame loop.
    static void SetDeterministic(bool deterministic) { s_.deterministic = deterministic; }

private:
    static inline detail::TimeState s_{};
};

}  // namespace engine
