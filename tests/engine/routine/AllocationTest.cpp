/*
 * Runs 400 routines until their buffers have stopped growing, then requires 120 more frames to
 * allocate nothing. Half of them wake on each frame; the others alternate scaled and real-time
 * waits of differing lengths, so their wake-ups spread over the frames.
 */
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/support/CountingAllocator.h"  // counts every allocation of this program
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class Owner : public Component {};

Routine EveryFrame(int& ticks) {
    while (true) {
        co_await WaitForNextFrame{};
        ++ticks;
    }
}

Routine Timed(float seconds, int& ticks) {
    // Both wait objects live in the coroutine's own frame and are awaited again each round.
    WaitForSeconds wait(seconds);
    WaitForSecondsRealtime real(seconds * 2);
    while (true) {
        co_await wait;
        co_await real;
        ++ticks;
    }
}

class RoutineAllocationTest : public test::WorldTest {};

TEST_F(RoutineAllocationTest, RunningRoutinesAllocateNothingPerFrame) {
    Owner& owner = *GetScene().CreateObject("Owner").AddComponent<Owner>();
    int ticks = 0;
    for (int i = 0; i < 200; ++i) owner.StartRoutine(EveryFrame(ticks));
    for (int i = 0; i < 200; ++i) owner.StartRoutine(Timed(0.05f + 0.001f * i, ticks));
    Step(120);  // every buffer has grown to its working size
    int64_t before = test::AllocationCount();
    Step(120);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // The 200 frame routines give exactly 200 * 240 = 48000 ticks over both runs, so going above
    // that proves the timed ones ran too.
    EXPECT_GT(ticks, 200 * 240);
}

}  // namespace
