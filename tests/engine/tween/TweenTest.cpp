/*
 * Runs single tweens over counted frames and compares the value they drive, their callbacks and
 * their handles with hand-computed results. The tests go from start values, easing and time scale
 * to the ways a tween can end: running out, Complete, Kill, or the loss of its target, link or
 * application. The fixture installs the tween system on the test's application; the last test goes
 * without the fixture to show what happens when there is none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"
#include "tests/support/HookComponent.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

// Frames of 1/60 s: 30 frames are half a second, 60 a second.
class TweenTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        InstallTweens(App());
    }
    Transform& MakeObject(const Vector3& position = {}) {
        Transform& t = GetScene().CreateObject("Target").GetTransform();
        t.SetPosition(position);
        return t;
    }
};

TEST_F(TweenTest, PositionMovesWithTheDefaultOutQuadAndLandsExactly) {
    Transform& t = MakeObject();
    int completed = 0;
    // No easing is set, so the default applies.
    Tween tween = Tween::Position(t, {8, 0, 4}, 1.0f).OnComplete([&] { ++completed; });
    Step(30);
    // OutQuad at half time: 0.75 of the way.
    EXPECT_NEAR(t.Position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(t.Position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(30);
    EXPECT_EQ(t.Position(), Vector3(8, 0, 4));
    EXPECT_FALSE(tween.IsPlaying());
    // Extra frames after the end would expose a callback that runs more than once.
    Step(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ReadsItsStartValueAtItsFirstStepNotWhenMade) {
    Transform& t = MakeObject();
    Tween::Position(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    t.SetPosition({2, 0, 0});
    Step(30);
    // Half way from the 2 found at the first step: 2 + (10 - 2) * 0.5 = 6. A start read when the
    // tween was made would give 5.
    EXPECT_NEAR(t.Position().x, 6.0f, 1e-3f);
}

TEST_F(TweenTest, MadeInsideAnUpdateItCountsFromThatFrame) {
    Transform& t = MakeObject();
    auto* hook = t.GetSceneObject().AddComponent<test::HookComponent>();
    int64_t startFrame = -1, endFrame = -1;
    float valueAfterFirstStage = -1;
    hook->onUpdate = [&] {
        // -1 means no tween has been made yet. Without this check each later Update would start
        // another one.
        if (startFrame >= 0) return;
        startFrame = Time::FrameCount();
        Tween::Scale(t, 3.0f, 1.0f).OnComplete([&] { endFrame = Time::FrameCount(); });
    };
    hook->onLateUpdate = [&] {
        // Keeps only the first reading, taken after the tween stage of the frame that made the
        // tween.
        if (valueAfterFirstStage < 0) valueAfterFirstStage = t.LocalScale().x;
    };
    Step(70);
    // The first step (this frame's tween stage) takes no time; a second is 60 frames later.
    EXPECT_EQ(valueAfterFirstStage, 1.0f);
    EXPECT_EQ(endFrame, startFrame + 60);
    EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, ScaledTimeFollowsTheTimeScaleAndUnscaledIgnoresIt) {
    Transform& scaled = MakeObject();
    Transform& unscaled = MakeObject();
    Time::SetTimeScale(0.5f);
    Tween::Position(scaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::Position(unscaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    // One real second is half a second at time scale 0.5, so the scaled tween is half done while
    // the unscaled one has finished.
    Step(60);
    EXPECT_NEAR(scaled.Position().x, 0.5f, 1e-3f);
    EXPECT_EQ(unscaled.Position().x, 1.0f);
    Time::SetTimeScale(0);
    Step(60);
    // With the scale at 0 another second of frames leaves the unfinished tween where it was.
    EXPECT_NEAR(scaled.Position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    Transform& t = MakeObject();
    bool completed = false;
    Tween tween = Tween::Position(t, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Step(10);
    GetScene().Destroy(t.GetSceneObject());
    Step(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsPlaying());
    // The handle outlives the tween, and calls through it must neither fail nor run the callback
    // late.
    tween.Complete();
    tween.Kill();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, DestroyedLinkStopsAGetterSetterTween) {
    Transform& owner = MakeObject();
    float value = 0;
    bool completed = false;
    // The tween sees just two lambdas, so it cannot tell which object they serve. Passing the
    // owner as its link is what ends it when that object is destroyed.
    Tween::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, &owner).OnComplete([&] {
        completed = true;
    });
    Step(30);
    float reached = value;
    GetScene().DestroyImmediate(owner.GetSceneObject());
    Step(60);
    EXPECT_EQ(value, reached);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCallbacks) {
    Transform& t = MakeObject();
    bool completed = false;
    Tween tween = Tween::Position(t, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Step(30);
    Vector3 reached = t.Position();
    tween.Kill();
    EXPECT_FALSE(tween.IsPlaying());
    Step(60);
    // The exact comparison shows that Kill neither jumps to the end nor allows another step.
    EXPECT_EQ(t.Position(), reached);
    tween.Kill();
    tween.Complete();
    EXPECT_EQ(t.Position(), reached);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    Transform& t = MakeObject({1, 1, 1});
    int completed = 0;
    // Completed before it ever stepped: it still reads its start, then lands on the end.
    Tween tween = Tween::Scale(t, {2, 4, 6}, 1.0f).OnComplete([&] { ++completed; });
    tween.Complete();
    EXPECT_EQ(t.LocalScale(), Vector3(2, 4, 6));
    EXPECT_EQ(completed, 1);
    // A second Complete and a further second of frames must not call back again.
    tween.Complete();
    Step(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EmptyHandleAndZeroDurationAreHarmless) {
    Tween none;
    none.Kill();
    none.Complete();
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);

    float value = 0;
    bool completed = false;
    Tween::FloatFromTo(0, 5, 0, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    // A zero duration still waits for the first step, so the callback cannot run inside the call
    // that made the tween.
    EXPECT_FALSE(completed);
    Step();
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, IntTweenRoundsToTheNearestWholeNumber) {
    std::vector<int> shown;
    Tween::IntFromTo(0, 3, 1.0f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    Step(30);
    // 1.5 rounds to 2 (cutting it off would show 1).
    EXPECT_EQ(shown.back(), 2);
    Step(30);
    EXPECT_EQ(shown.back(), 3);
    // The first frame gives 3/60 = 0.05, which rounds to 0. Repeated numbers are fine for the
    // order check below, which only rejects a step backwards.
    EXPECT_EQ(shown.front(), 0);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTest, IntTweenThroughGetterAndSetterStartsFromTheCurrentValue) {
    int value = 10;
    Tween::Int([&] { return value; }, [&](int v) { value = v; }, 20, 1.0f).SetEase(Ease::Linear);
    Step(30);
    // The getter supplies 10 as the start: 10 + (20 - 10) * 0.5 = 15.
    EXPECT_EQ(value, 15);
    Step(30);
    EXPECT_EQ(value, 20);
}

TEST_F(TweenTest, BackEasingOvershootsTheEndValue) {
    float value = 0;
    float highest = 0;
    Tween::FloatFromTo(0, 1, 1.0f, [&](float v) {
        value = v;
        highest = std::max(highest, v);
    }).SetEase(Ease::OutBack, 1.70158f);
    Step(60);
    // The curve is sampled at 60 points and may step past its exact peak, hence the wider
    // tolerance. The last frame still lands on 1 exactly.
    EXPECT_NEAR(highest, 1.1f, 2e-3f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PathTweenFollowsTheCatmullRomPathFromWhereTheTargetIs) {
    Transform& t = MakeObject();
    std::vector<Vector3> waypoints{{1, 1, 0}, {2, 0, 0}};
    Tween::Path(t, waypoints, 1.0f).SetEase(Ease::Linear);
    Step(15);
    // The tween was given only the waypoints and puts the target's position in front of them. The
    // reference path has to name that starting point itself.
    CatmullRomPath reference({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    Vector3 expected = reference.PointAt(0.25f);
    EXPECT_NEAR(t.Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(t.Position().y, expected.y, 1e-3f);
    Step(15);
    // Half of a symmetric arch's length is its top.
    EXPECT_NEAR(t.Position().x, 1.0f, 2e-3f);
    EXPECT_NEAR(t.Position().y, 1.0f, 2e-3f);
    Step(30);
    EXPECT_EQ(t.Position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, HandleFromAClosedApplicationDoesNothing) {
    Transform& t = MakeObject();
    Tween old = Tween::Position(t, {1, 0, 0}, 1.0f);
    // This replaces the application that `t` and `old` belong to, so the tween system has to be
    // installed again. `current` is there to show that the stale handle does not act on a tween of
    // the new application.
    MakeWorld({});
    InstallTweens(App());
    Transform& fresh = MakeObject();
    Tween current = Tween::Position(fresh, {1, 0, 0}, 1.0f);
    EXPECT_FALSE(old.IsPlaying());
    old.Kill();
    old.Complete();
    EXPECT_TRUE(current.IsPlaying());
}

// A plain TEST creates no world. The log capture must exist before the tween is made, or the error
// would go unrecorded.
TEST(TweenWithoutApplication, IsDroppedWithAnError) {
    engine::LogCapture log;
    float value = 0;
    Tween t = Tween::FloatFromTo(0, 1, 1, [&](float v) { value = v; });
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Tween]"));
}

}  // namespace
