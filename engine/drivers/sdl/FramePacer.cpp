#include "engine/drivers/sdl/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond != rate_) next_ = Clock::time_point{};
    rate_ = framesPerSecond;
}

void FramePacer::Wait() {
    if (!Paces()) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
    auto now = Clock::now();
    if (next_ == Clock::time_point{} || now > next_ + period) {
        next_ = now + period;  // first frame, or more than a whole frame late: restart the schedule
        return;
    }
    // Sleep until shortly before the slot, then yield the last stretch for accuracy.
    const auto spin = std::chrono::milliseconds(1);
    if (next_ - now > spin) std::this_thread::sleep_for(next_ - now - spin);
    while (Clock::now() < next_) std::this_thread::yield();
    next_ += period;
}

}  // namespace engine
