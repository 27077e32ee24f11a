#pragma once
#include <array>
#include <chrono>
#include <vector>

#include "engine/platform/Application.h"

namespace bench {

/// Splits frames into the parts the frame loop runs them in, by stamping the time at the end of each
/// stage (systems added last run last in their stage). Parts: fixed steps (FixedUpdate and physics),
/// update (Start, Update), routines and tweens, late update (delayed calls, LateUpdate), render, and
/// the rest (input, end-of-frame destruction).
class FrameStageClock {
public:
    enum Part { Fixed, Update, Tweens, Late, Render, Rest, kParts };
    static constexpr const char* kNames[kParts] = {"fixed", "update", "tweens", "late", "render", "rest"};

    explicit FrameStageClock(engine::Application& app);
    /// Runs one frame and keeps its parts.
    void RunFrame();
    /// Median of one part over the frames run, in seconds.
    double Median(Part part) const;

private:
    using Clock = std::chrono::steady_clock;
    void Stamp(int index) { stamps_[index] = Clock::now(); }

    engine::Application& app_;
    std::array<Clock::time_point, 7> stamps_{};  // start, input, fixed, update, tweens, late, render
    std::array<std::vector<double>, kParts> parts_;
};

}  // namespace bench
