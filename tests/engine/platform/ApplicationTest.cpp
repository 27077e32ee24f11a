/*
 * Checks how the application drives a frame: the order of stages and component hooks, how frame
 * time turns into fixed steps, and how Run ends. Systems and hooks append names or counts while
 * frames run, and the tests compare what was gathered. MakeWorld replaces the application, so
 * tests that need their own settings call it before they add systems or objects.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/support/HookComponent.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class ApplicationTest : public test::WorldTest {
protected:
    // The system keeps the pointer and not a copy of the text, so name must live as long as the
    // system; the callers pass string literals.
    void Record(FrameStage stage, const char* name) {
        App().AddSystem(stage, [this, name] { order.push_back(name); });
    }
    std::vector<std::string> order;
};

TEST_F(ApplicationTest, OneFrameRunsItsStagesInOrder) {
    engine::ApplicationSettings settings;
    settings.fixedDeltaTime = settings.headlessFrameDelta;  // one physics step per frame
    MakeWorld(settings);
    // Systems added out of stage order still run at their stage.
    Record(FrameStage::EndOfFrame, "end of frame system");
    Record(FrameStage::Render, "render");
    Record(FrameStage::LateUpdate, "late update system");
    Record(FrameStage::Tweens, "tweens");
    Record(FrameStage::Update, "update system");
    Record(FrameStage::FixedStep, "physics step");
    Record(FrameStage::Input, "input");

    SceneObject& object = GetScene().CreateObject("Probe");
    auto* probe = object.AddComponent<test::HookComponent>();
    probe->onStart = [&] { order.push_back("Start"); };
    probe->onFixedUpdate = [&] { order.push_back("FixedUpdate"); };
    probe->onUpdate = [&] { order.push_back("Update"); };
    probe->onLateUpdate = [&] { order.push_back("LateUpdate"); };
    probe->onDestroy = [&] { order.push_back("OnDestroy"); };
    Step();  // started now; from the next frame on it takes part in the physics steps
    // Drops what the first frame recorded, including Start, so the comparison covers a single
    // later frame.
    order.clear();

    // The list is passed as an argument because a coroutine keeps its parameters, but not the
    // captures of the lambda that made it, and this lambda is a temporary that is gone after the
    // statement.
    probe->StartRoutine([](std::vector<std::string>& o) -> Routine {
        co_await WaitForNextFrame{};
        o.push_back("routine");
    }(order));
    probe->Invoke("Call", 0, [&] { order.push_back("delayed call"); });
    // Requested before the frame, yet the object still takes part in it: its hooks, routine and
    // delayed call run, and OnDestroy follows only after rendering.
    GetScene().Destroy(object);
    Step();
    EXPECT_EQ(order,
              (std::vector<std::string>{"input", "FixedUpdate", "physics step", "Update", "update system",
                                        "routine", "tweens", "delayed call", "LateUpdate",
                                        "late update system", "render", "OnDestroy", "end of frame system"}));
}

TEST_F(ApplicationTest, StartHooksRunAfterThePhysicsStepsAndBeforeUpdate) {
    Record(FrameStage::FixedStep, "physics step");
    Record(FrameStage::Update, "update system");
    auto* probe = GetScene().CreateObject("Probe").AddComponent<test::HookComponent>();
    probe->onStart = [&] { order.push_back("Start"); };
    // A frame of exactly one fixed step, so the order can be seen in the object's very first
    // frame.
    App().RunFrame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"physics step", "Start", "update system"}));
}

TEST_F(ApplicationTest, PhysicsStepsAccumulateScaledTime) {
    // 0.02 s steps under 1/60 s frames: 50 steps per second, never more than one in a frame here.
    std::vector<int> perFrame;
    // 60 frames make one second, and 1 / 0.02 = 50 steps. The first frame brings only 0.0167 s,
    // too little for a step; the second raises the total to 0.033 s and triggers one.
    for (int i = 0; i < 60; ++i) {
        Step();
        perFrame.push_back(App().FixedStepsLastFrame());
    }
    EXPECT_EQ(std::accumulate(perFrame.begin(), perFrame.end(), 0), 50);
    EXPECT_EQ(perFrame[0], 0);
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 1);

    Time::SetTimeScale(0.5f);
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        steps += App().FixedStepsLastFrame();
    }
    // Half speed turns the second into 0.5 s, or 25 steps. One step of slack covers the time
    // carried over and rounding.
    EXPECT_NEAR(steps, 25, 1);
    Time::SetTimeScale(0);
    // At scale 0 no time is added, so the remainder, shorter than a step, never grows into one.
    Step(10);
    EXPECT_EQ(App().FixedStepsLastFrame(), 0);
}

TEST_F(ApplicationTest, LongFrameRunsAtMostTheCappedStepsAndDropsTheRest) {
    int steps = 0;
    App().AddSystem(FrameStage::FixedStep, [&] { ++steps; });
    // One second would call for 50 steps of 0.02 s, but the cap stops at 8.
    App().RunFrame(1.0f);
    EXPECT_EQ(steps, App().Settings().maxFixedStepsPerFrame);
    EXPECT_EQ(App().FixedStepsLastFrame(), 8);
    // The dropped time does not come back as a burst in the next frames.
    App().RunFrame(0.001f);
    // The cap does not discard everything: enough time is left that 0.001 s more completes one
    // step. The following frame then finds too little for another.
    EXPECT_EQ(App().FixedStepsLastFrame(), 1);
    App().RunFrame(0.001f);
    EXPECT_EQ(App().FixedStepsLastFrame(), 0);
}

TEST_F(ApplicationTest, FrameAdvancesBothClocks) {
    // Only the scaled clock slows down: 60 frames give 1 s unscaled and 0.5 s scaled.
    Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-5);  // headless: real time follows the frames
    EXPECT_FLOAT_EQ(Time::DeltaTime(), App().Settings().headlessFrameDelta * 0.5f);
    MakeWorld({});
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ApplicationTest, RunStopsAtQuitWithItsExitCode) {
    App().AddSystem(FrameStage::Update, [&] {
        // The count already includes the running frame, so quitting here lets the fifth frame
        // finish and no sixth one starts.
        if (Time::FrameCount() == 5) App().Quit(3);
    });
    EXPECT_EQ(App().Run(100), 3);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_TRUE(App().QuitRequested());
}

// A host that calls the game back once a frame (the browser) takes over Run: it gets the application
// and the frame limit, and Run answers with what it answers; clearing it brings the plain loop back.
TEST_F(ApplicationTest, HostFrameLoopTakesOverRunUntilCleared) {
    int hostLimit = 0;
    // The loop is set on the class and not on one application, so it has to be cleared again
    // below.
    Application::SetFrameLoop([&](Application& app, int maxFrames) {
        hostLimit = maxFrames;
        app.RunFrame();
        app.RunFrame();
        return 7;
    });
    EXPECT_EQ(App().Run(50), 7);
    EXPECT_EQ(hostLimit, 50);
    EXPECT_EQ(Time::FrameCount(), 2);
    Application::SetFrameLoop(nullptr);
    // The plain loop stops at its limit of 3 frames and returns 0 when nobody has quit; with the
    // host's 2 frames the count reaches 5.
    EXPECT_EQ(App().Run(3), 0);
    EXPECT_EQ(Time::FrameCount(), 5);
}

TEST_F(ApplicationTest, RemovedSystemNoLongerRuns) {
    int runs = 0;
    int id = App().AddSystem(FrameStage::Update, [&] { ++runs; });
    Step(2);
    App().RemoveSystem(id);
    Step(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(ApplicationTest, SeedMakesRandomDrawsRepeat) {
    engine::ApplicationSettings settings;
    settings.seed = 99u;
    MakeWorld(settings);
    // The first draw after the world is made, as is the one below; an extra draw in between would
    // shift the sequence and break the exact comparison.
    float first = Random::Range(0.0f, 1.0f);
    MakeWorld(settings);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);
    EXPECT_EQ(Application::Current(), &App());
}

}  // namespace
