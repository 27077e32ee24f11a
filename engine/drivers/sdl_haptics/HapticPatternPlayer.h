#pragma once
#include <functional>

#include "engine/drivers/sdl_haptics/HapticPattern.h"

namespace engine {

/// Plays a pattern on a motor over time: each pulse is handed to the motor when it is due (the motor
/// stops itself after the pulse's length). Time is whatever clock the owner passes, in seconds.
class HapticPatternPlayer {
public:
    using Motor = std::function<void(const HapticPulse&)>;
    explicit HapticPatternPlayer(Motor motor) : motor_(std::move(motor)) {}

    /// Starts `pattern` at `now`, dropping what is left of the one before; its first pulse starts at once.
    void Start(const HapticPattern& pattern, double now);
    /// Starts the next pulse when it is due by `now`.
    void Update(double now);
    bool IsPlaying() const { return next_ < pattern_.pulses.size(); }

private:
    Motor motor_;
    HapticPattern pattern_;
    size_t next_ = 0;
    double due_ = 0;  // when pulse next_ starts
};

}  // namespace engine
