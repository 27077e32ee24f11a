/*
 * Steps a scene frame by frame and checks in which frame, and in what order, routines and delayed
 * calls run. The coroutines write frame numbers or text into vectors held by the test, through
 * references, so those locals must stay alive while the scene is stepped. Expected frames come
 * from dividing a wait by the game time one frame adds: 1/60 s multiplied by the time scale. The
 * later tests cover how routines and delayed calls end, which differs when an object is
 * deactivated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "tests/support/HookComponent.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class Owner : public Component {};

using Frames = std::vector<int64_t>;

Routine WaitScaled(float seconds, Frames& woke) {
    co_await WaitForSeconds(seconds);
    woke.push_back(Time::FrameCount());
}

Routine WaitReal(float seconds, Frames& woke) {
    co_await WaitForSecondsRealtime(seconds);
    woke.push_back(Time::FrameCount());
}

// The wait is taken by reference so that a test can change its length between two awaits.
Routine Repeat(WaitForSeconds& wait, int times, Frames& woke) {
    for (int i = 0; i < times; ++i) {
        co_await wait;
        woke.push_back(Time::FrameCount());
    }
}

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await WaitForNextFrame{};
    log.push_back("next frame");
    co_await WaitForSeconds(0);
    log.push_back("zero wait");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await WaitForSeconds(0.5f);
    log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child runs up to its own first wait inside this await; the parent goes on only when the
    // child has ended.
    co_await Child(log);
    log.push_back("parent resumed");
}

Routine Forever(int& ticks) {
    while (true) {
        co_await WaitForNextFrame{};
        ++ticks;
    }
}

// Frames of 1/60 s: a second is 60 frames of real time.
class RoutineTest : public test::WorldTest {
protected:
    Owner& MakeOwner() { return *GetScene().CreateObject("Owner").AddComponent<Owner>(); }
};

TEST_F(RoutineTest, ScaledWaitsStretchWithTheTimeScaleAndRealTimeWaitsDoNot) {
    Owner& owner = MakeOwner();
    Time::SetTimeScale(0.5f);
    Frames scaled, real;
    owner.StartRoutine(WaitScaled(1.0f, scaled));
    owner.StartRoutine(WaitReal(1.0f, real));
    // Stopping one frame short and then stepping once pins the exact frame. At scale 0.5 a frame
    // adds 1/120 s of scaled time, so one second takes 120 frames, against 60 in real time.
    Step(59);
    EXPECT_TRUE(real.empty());
    Step(1);
    EXPECT_EQ(real, Frames{60});
    Step(59);
    EXPECT_TRUE(scaled.empty());
    Step(1);
    EXPECT_EQ(scaled, Frames{120});
}

TEST_F(RoutineTest, PausedGameHoldsScaledWaitsOnly) {
    Owner& owner = MakeOwner();
    Time::SetTimeScale(0);
    Frames scaled, real;
    owner.StartRoutine(WaitScaled(0.1f, scaled));
    owner.StartRoutine(WaitReal(0.1f, real));
    // 120 frames are two real seconds, far beyond 0.1 s, while scaled time has not moved at all.
    Step(120);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real.size(), 1u);
}

TEST_F(RoutineTest, OneWaitObjectCountsFromEachAwait) {
    Owner& owner = MakeOwner();
    WaitForSeconds wait(0.5f);
    Frames woke;
    owner.StartRoutine(Repeat(wait, 3, woke));
    Step(30);
    wait.SetSeconds(1.0f);  // the await already begun keeps its length; the next one uses the new one
    Step(90);
    // The first await ends at frame 30 and the second begins there, before SetSeconds, so it ends
    // at 30 + 30 = 60. The third starts with 1.0 s and ends at 60 + 60 = 120.
    EXPECT_EQ(woke, (Frames{30, 60, 120}));
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenFrameByFrame) {
    Owner& owner = MakeOwner();
    std::vector<std::string> log;
    owner.StartRoutine(Steps(log));
    // No frame has been stepped yet: StartRoutine itself runs the body up to its first co_await.
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next frame"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next frame", "zero wait"}));
}

// A zero wait begun anywhere in a frame (an Update, or the routine stage itself after a frame wait)
// ends in the next frame, never in the frame it began.
TEST_F(RoutineTest, ZeroWaitStartedInsideAnUpdateResumesNextFrame) {
    auto* hook = GetScene().CreateObject("Hook").AddComponent<test::HookComponent>();
    Frames started, woke;
    hook->onUpdate = [&] {
        // The hook runs in each frame, but only its first call may start routines; otherwise later
        // frames would add more wake-ups to `woke`.
        if (!started.empty()) return;
        started.push_back(Time::FrameCount());
        hook->StartRoutine(WaitScaled(0, woke));
        hook->StartRoutine(WaitReal(0, woke));
    };
    Step(3);
    ASSERT_EQ(started.size(), 1u);
    // Two equal entries, one from the scaled and one from the real-time wait.
    EXPECT_EQ(woke, (Frames{started[0] + 1, started[0] + 1}));
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenItEnds) {
    Owner& owner = MakeOwner();
    std::vector<std::string> log;
    owner.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // 0.5 s is 30 frames. The parent resumes in the same frame in which the child ends, with no
    // extra frame between them.
    Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent resumed"}));
    EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopEndsTheRoutineAndAStaleHandleIsHarmless) {
    Owner& owner = MakeOwner();
    int ticks = 0;
    RoutineHandle h = owner.StartRoutine(Forever(ticks));
    Step(3);
    EXPECT_EQ(ticks, 3);
    owner.StopRoutine(h);
    EXPECT_FALSE(GetScene().Routines().IsRunning(h));
    Step(3);
    EXPECT_EQ(ticks, 3);
    // The handle's routine is gone by now; stopping it a second time must do nothing.
    owner.StopRoutine(h);
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectOrItsDeactivationButNotWithTheComponentSwitch) {
    Owner& a = MakeOwner();
    Owner& b = MakeOwner();
    Owner& c = MakeOwner();
    int ticksA = 0, ticksB = 0, ticksC = 0;
    a.StartRoutine(Forever(ticksA));
    b.StartRoutine(Forever(ticksB));
    c.StartRoutine(Forever(ticksC));
    Step();
    a.SetEnabled(false);
    b.GetSceneObject().SetActive(false);
    GetScene().Destroy(c.GetSceneObject());
    Step(5);
    // All three ticked once in the first frame. Disabling only the component leaves its routine
    // running, so A has 1 + 5 = 6, while B stopped when its object was deactivated.
    EXPECT_EQ(ticksA, 6);
    EXPECT_EQ(ticksB, 1);
    EXPECT_EQ(ticksC, 2);  // its last frame still ran it; destruction comes at the frame's end
    b.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(ticksB, 1);  // reactivation does not bring it back
    // An empty handle means the routine was refused. An object that is active again accepts new
    // ones, even though its old routine stays ended.
    EXPECT_FALSE(b.StartRoutine(Forever(ticksB)) == RoutineHandle{});
    b.GetSceneObject().SetActive(false);
    EXPECT_EQ(b.StartRoutine(Forever(ticksB)), RoutineHandle{});  // an inactive object runs none
}

class DelayedCallTest : public RoutineTest {};

TEST_F(DelayedCallTest, CallsOfOneNameAllRunAndCancelTogether) {
    Owner& owner = MakeOwner();
    std::vector<std::string> log;
    owner.Invoke("Spawn", 0.5f, [&] { log.push_back("spawn 1"); });
    owner.Invoke("Spawn", 0.25f, [&] { log.push_back("spawn 2"); });
    owner.Invoke("Other", 0.5f, [&] { log.push_back("other"); });
    EXPECT_TRUE(owner.IsInvoking("Spawn"));
    Step(30);
    // "spawn 2" is due at frame 15. The other two are both due at frame 30 and run in the order
    // they were invoked.
    EXPECT_EQ(log, (std::vector<std::string>{"spawn 2", "spawn 1", "other"}));
    EXPECT_FALSE(owner.IsInvoking("Spawn"));

    log.clear();
    owner.Invoke("Spawn", 0.5f, [&] { log.push_back("spawn"); });
    owner.Invoke("Spawn", 0.6f, [&] { log.push_back("spawn"); });
    owner.Invoke("Other", 0.5f, [&] { log.push_back("other"); });
    owner.CancelInvoke("Spawn");
    // 60 frames pass both cancelled calls, due at frames 30 and 36, so a call that survived the
    // cancel would show in the log.
    Step(60);
    EXPECT_EQ(log, std::vector<std::string>{"other"});
}

TEST_F(DelayedCallTest, DelaysAreScaledTimeAndRepeatAtTheirRate) {
    Owner& owner = MakeOwner();
    Time::SetTimeScale(0.5f);
    Frames once, repeated;
    owner.Invoke("Once", 0.5f, [&] { once.push_back(Time::FrameCount()); });
    owner.InvokeRepeating("Tick", 0.25f, 0.25f, [&] { repeated.push_back(Time::FrameCount()); });
    Step(120);
    EXPECT_EQ(once, Frames{60});
    // At half speed 0.25 s takes 30 frames. The first call comes after the delay, and the rate
    // then counts on from there.
    EXPECT_EQ(repeated, (Frames{30, 60, 90, 120}));
}

TEST_F(DelayedCallTest, SurviveDeactivationAndEndWithTheComponent) {
    Owner& owner = MakeOwner();
    Owner& doomed = MakeOwner();
    int calls = 0;
    owner.Invoke("Later", 0.25f, [&] { ++calls; });
    doomed.Invoke("Later", 0.25f, [&] { ++calls; });
    // Unlike a routine, a delayed call outlives deactivation of its object. The single call
    // counted below is this owner's; the other went with its destroyed component.
    owner.GetSceneObject().SetActive(false);
    GetScene().DestroyImmediate(doomed.GetSceneObject());
    Step(30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
