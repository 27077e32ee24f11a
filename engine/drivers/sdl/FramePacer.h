#pragma once
#include <chrono>

namespace engine {

/// Holds frames to a target rate: each Wait returns at the next slot of 1/rate seconds after the last one,
/// sleeping for most of the gap. A frame that overran starts a new schedule instead of rushing to catch up.
/// With vsync at a known refresh rate the swap already waits for the display, so the pacer only holds
/// back rates below the refresh.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second; 0 or less disables pacing.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return rate_; }
    /// The display's refresh rate when swaps wait for it (vsync); 0 when they do not or it is unknown.
    void SetDisplaySync(int refreshRate) { displaySync_ = refreshRate; }
    /// True when Wait holds frames back (a target rate the display's sync does not already keep).
    bool Paces() const { return rate_ > 0 && (displaySync_ <= 0 || rate_ < displaySync_); }
    /// Blocks until the current frame's slot ends.
    void Wait();
    /// When the next frame's slot ends (after Wait).
    Clock::time_point NextDeadline() const { return next_; }

private:
    int rate_ = 0;
    int displaySync_ = 0;
    Clock::time_point next_{};
};

}  // namespace engine
