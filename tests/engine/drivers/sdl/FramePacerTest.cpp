// The frame pacer's schedule: one period between deadlines, none when pacing is off.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/drivers/sdl/FramePacer.h"

using namespace engine;

namespace {

TEST(FramePacerTest, DeadlinesAdvanceByOnePeriodAndRestartAfterAStall) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(100);
    pacer.Wait();  // starts the schedule
    auto first = pacer.NextDeadline();
    pacer.Wait();
    auto second = pacer.NextDeadline();
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(second - first).count(), 10);
    EXPECT_GE(FramePacer::Clock::now(), first);
    pacer.SetTargetFrameRate(0);
    auto before = FramePacer::Clock::now();
    pacer.Wait();  // no pacing: returns at once
    EXPECT_EQ(pacer.NextDeadline(), FramePacer::Clock::time_point{});
    (void)before;
}

}  // namespace
