#include "engine/drivers/sdl_haptics/HapticPatternPlayer.h"

#include <algorithm>

namespace engine {

namespace {
// A pulse this late (seconds) keeps the pattern's own beat; a later one starts a new beat from now.
// Frames are ~16 ms apart.
constexpr double kLateness = 0.02;
}  // namespace

void HapticPatternPlayer::Start(const HapticPattern& pattern, double now) {
    pattern_ = pattern;
    next_ = 0;
    due_ = now;
    Update(now);
}

void HapticPatternPlayer::Update(double now) {
    // One pulse per call: after a stalled frame the rest of the pattern keeps its rhythm instead of
    // firing every late pulse at once.
    if (next_ < pattern_.pulses.size() && now + 1e-9 >= due_) {
        const HapticPulse& pulse = pattern_.pulses[next_++];
        motor_(pulse);
        due_ = (now - due_ > kLateness ? now : due_) + pulse.seconds + pulse.pause;
    }
}

}  // namespace engine
