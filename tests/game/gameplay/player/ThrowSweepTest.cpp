// The back and forth both aim sweeps follow.
#include <gtest/gtest.h>

#include "game/gameplay/player/ThrowSweep.h"

namespace {

// The value climbs from low to high and returns, covering speed times time. With speed 5 over 10
// to 20, time 3 covers 15 units: 10 up and 5 back, giving 15. When high is not above low, the
// result is low at any time.
TEST(ThrowSweep, GoesFromTheLowBoundToTheHighAndBackAtItsSpeed) {
    struct Case {
        const char* name;
        float time, speed, low, high, value;
    } cases[] = {
        {"starts at the low bound", 0, 5, 10, 20, 10},
        {"a quarter of the way up", 0.5f, 5, 10, 20, 12.5f},
        {"reaches the high bound after its width", 2, 5, 10, 20, 20},
        {"turns back down", 3, 5, 10, 20, 15},
        {"is back at the low bound after a full cycle", 4, 5, 10, 20, 10},
        {"the angle range is symmetric around zero", 0.5f, 60, -30, 30, 0},
        {"bounds without room stay at the low bound", 7, 5, 4, 4, 4},
        {"crossed bounds stay at the low bound", 7, 5, 6, 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ThrowSweep::ValueAt(c.time, c.speed, c.low, c.high), c.value, 1e-4f) << c.name;
}

}  // namespace
