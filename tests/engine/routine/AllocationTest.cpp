#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/support/WorldTest.h"

// Every allocation of this test program is counted, so a test can tell whether a frame allocated.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    long before = g_allocations.load();
    Step(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(ticks, 200 * 240);
}

}  // namespace
