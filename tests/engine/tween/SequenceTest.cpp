/*
 * Builds timelines of tweens, intervals and callbacks, runs them frame by frame and checks what
 * has happened at chosen moments. The fixture installs the tween system on a fresh application,
 * and its helpers make linear tweens on plain floats and callbacks that write a label into a
 * shared list. The order of labels in that list shows the order in which the timeline ran its
 * items. Step counts are read as frames of 1/60 s, so 15 frames are a quarter second. The later
 * tests end timelines early, through Complete, Kill, a destroyed target or a destroyed link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "tests/support/HookComponent.h"
#include "tests/support/WorldTest.h"

namespace {
using namespace engine;

class SequenceTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The base SetUp has to run first, because the tween system is installed on the
        // application that App() returns.
        InstallTweens(App());
    }
    Transform& MakeObject() { return GetScene().CreateObject("Target").GetTransform(); }
    /// A linear float tween of `value` to `end`.
    Tween Linear(float& value, float end, float duration) {
        // Both lambdas hold `value` by reference, so the variable must outlive the tween. Linear
        // easing replaces the default OutQuad, so a tween from 0 to 1 has a value equal to its
        // elapsed fraction.
        return Tween::Float([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The label is copied into the callback, which writes it only when it runs. An entry in
    // `events` therefore marks the moment of the call, not the moment the timeline was built.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { events.push_back(what); };
    }
    std::vector<std::string> events;
};

TEST_F(SequenceTest, InsertedTweenWaitsForItsTimeAndStartsFromTheValueThen) {
    Transform& t = MakeObject();
    Sequence::Create().Insert(0.5f, Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear));
    // A quarter second in, the tween placed at 0.5 s must not have touched the scale.
    Step(15);
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    t.SetLocalScale({2, 2, 2});  // someone else moves it before the tween's time comes
    Step(15 + 15);
    // 45 frames are 0.75 s, half of the tween's own 0.5 s. From the scale of 2 found at its start
    // this gives 2 + (3 - 2) * 0.5 = 2.5; a start value read at creation would give 2.
    EXPECT_NEAR(t.LocalScale().x, 2.5f, 1e-3f);
    Step(15);
    EXPECT_EQ(t.LocalScale(), Vector3(3, 3, 3));
}

TEST_F(SequenceTest, AppendGoesAfterEverythingPlacedAndIntervalsPushTheEnd) {
    float a = 0, b = 0;
    int64_t callbackFrame = -1;
    Sequence s = Sequence::Create();
    s.Insert(0, Linear(a, 1, 0.5f))
        .Append(Linear(b, 1, 0.25f))  // starts at 0.5
        .AppendInterval(0.25f)
        .AppendCallback([&] { callbackFrame = Time::FrameCount(); });
    // 0.5 + 0.25 + 0.25. The callback sits at the very end and adds no length.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.0f, 1e-4f);
    Step(15);
    EXPECT_EQ(b, 1.0f);
    // Frame 59 is one short of the end, so the callback is still pending and the sequence still
    // counts as playing.
    Step(14);
    EXPECT_EQ(callbackFrame, -1);
    EXPECT_TRUE(s.IsPlaying());
    Step(1);
    EXPECT_EQ(callbackFrame, 60);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, JoinStartsWithTheItemPlacedLast) {
    float a = 0, b = 0;
    // The interval puts `a` at 0.5 s, and Join gives `b` that same start rather than the end at 1
    // s. At 0.75 s `a` is half done, while `b`, half as long, has finished.
    Sequence::Create().AppendInterval(0.5f).Append(Linear(a, 1, 0.5f)).Join(Linear(b, 1, 0.25f));
    Step(30 + 15);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 1.0f);
}

// One long step (or a Complete) still plays the timeline in time order: each callback sees the tweens
// as they are at its own time, callbacks of one time run in the order placed, and a tween's own
// OnComplete runs at its end time.
TEST_F(SequenceTest, OneLongStepRunsEverythingInTimeOrder) {
    float v = 0;
    std::vector<float> seen;
    Sequence s = Sequence::Create();
    // The callback for 0.75 is placed before those for 0.25, so the expected order can only come
    // from sorting by time. The order of placing decides just between the two at 0.25.
    s.Insert(0, Linear(v, 1, 1.0f).OnComplete(Note("tween end")))
        .InsertCallback(0.75f, [&] { seen.push_back(v), events.push_back("0.75"); })
        .InsertCallback(0.25f, [&] { seen.push_back(v), events.push_back("0.25 first"); })
        .InsertCallback(0.25f, Note("0.25 second"))
        .AppendCallback(Note("end"))
        .OnComplete(Note("sequence done"));
    // A single frame five times longer than the timeline. Moving the tween straight to its end
    // first would make both callbacks see 1 instead of 0.25 and 0.75.
    App().RunFrame(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"0.25 first", "0.25 second", "0.75", "tween end", "end",
                                                "sequence done"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.75f, 1e-5f);
}

TEST_F(SequenceTest, CompleteRunsOnlyThePendingCallbacksInTimeOrderThenEnds) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.Insert(0, Linear(v, 1, 1.0f).OnComplete(Note("tween end")))
        .InsertCallback(0.25f, Note("0.25"))
        .InsertCallback(0.75f, Note("0.75"))
        .AppendCallback(Note("end"))
        .OnComplete(Note("sequence done"));
    // Half a second lies between the two inserted callbacks, so the first has run and must not run
    // again when Complete plays the rest.
    Step(30);
    EXPECT_EQ(events, std::vector<std::string>{"0.25"});
    s.Complete();  // at once, inside this call
    EXPECT_EQ(events, (std::vector<std::string>{"0.25", "0.75", "tween end", "end", "sequence done"}));
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsPlaying());
    // The sequence is already over: neither another Complete nor further frames may add to the
    // five entries.
    s.Complete();
    Step(60);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SequenceTest, KillStopsWhereItStandsAndRunsNothingMore) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 1.0f)).InsertCallback(0.75f, Note("0.75")).OnComplete(Note("done"));
    Step(30);
    // The value is about 0.5 here. The exact comparison below holds only if nothing writes to `v`
    // after Kill, not even a final jump to the end.
    float reached = v;
    s.Kill();
    Step(60);
    s.Kill();
    s.Complete();
    EXPECT_EQ(v, reached);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, ZeroLengthSequenceEndsAtItsFirstStepNeverInsideTheCallThatMadeIt) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.Insert(0, Linear(v, 1, 0)).AppendCallback(Note("callback")).OnComplete(Note("done"));
    // Building the sequence runs nothing, even though all its items are due at time 0. The caller
    // can still add callbacks before the first step.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(v, 0.0f);
    Time::SetTimeScale(0);  // even a paused game steps it
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, ZeroLengthSequenceMadeInAnUpdateEndsBeforeThatFramesLateUpdate) {
    auto* hook = GetScene().CreateObject("Panel").AddComponent<test::HookComponent>();
    bool made = false;
    hook->onUpdate = [&] {
        // The hook runs again in later frames, so this flag limits it to one sequence.
        if (made) return;
        made = true;
        Sequence::Create().AppendCallback(Note("hidden"));
        events.push_back("made");
    };
    hook->onLateUpdate = [&] { events.push_back("late update"); };
    Step();
    // "made" comes first because creating the sequence does not run its callback. The tween stage
    // then runs between Update and LateUpdate of the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{"made", "hidden", "late update"}));
}

// Completing the earlier sequence before starting the next keeps hooks in order even when both are
// started in one frame with no time.
TEST_F(SequenceTest, CompletingThePreviousSequenceFirstKeepsHooksInOrder) {
    Sequence shown = Sequence::Create().AppendCallback(Note("OnShow"));
    // Without this call both sequences would still be waiting for the next step. Complete runs
    // OnShow at once, before the second sequence even exists.
    shown.Complete();
    Sequence hidden = Sequence::Create().AppendCallback(Note("OnHide"));
    EXPECT_EQ(events, std::vector<std::string>{"OnShow"});
    EXPECT_TRUE(hidden.IsPlaying());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"OnShow", "OnHide"}));
}

TEST_F(SequenceTest, CallbackThatCompletesItsOwnSequenceRunsTheRestOnce) {
    Sequence s = Sequence::Create();
    s.InsertCallback(0.1f,
                     [&] {
                         events.push_back("first");
                         // Complete is called from inside the sequence's own playback. It runs the
                         // remaining callbacks before it returns, which is why "after complete" is
                         // the last entry, and it does not run "first" again.
                         s.Complete();
                         events.push_back("after complete");
                     })
        .InsertCallback(0.5f, Note("second"))
        .OnComplete(Note("done"));
    Step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "done", "after complete"}));
}

TEST_F(SequenceTest, CallbackThatKillsItsOwnSequenceStopsTheRest) {
    Sequence s = Sequence::Create();
    s.InsertCallback(0.1f,
                     [&] {
                         events.push_back("first");
                         // Kill has to take effect between two callbacks of the same time: the
                         // next one is also due at 0.1 s but must not run.
                         s.Kill();
                     })
        .InsertCallback(0.1f, Note("same time, later"))
        .InsertCallback(0.5f, Note("second"))
        .OnComplete(Note("done"));
    Step(60);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
}

// A scale set by a callback, swelled by one tween, and shrunk by a second placed where the first ends:
// each tween starts from what the item before it left.
TEST_F(SequenceTest, TweensPlacedBackToBackHandOverTheirValue) {
    Transform& t = MakeObject();
    t.SetLocalScale({0, 0, 0});
    // The callback at 0 is placed before the tween at 0, so that tween starts from scale 1 and not
    // from 0.
    Sequence::Create()
        .InsertCallback(0,
                        [&] {
                            t.SetLocalScale({1, 1, 1});
                        })
        .Insert(0, Tween::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Insert(0.25f, Tween::Scale(t, 1.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] {
            t.SetLocalScale({0, 0, 0});
        });
    Step(15);
    EXPECT_EQ(t.LocalScale().x, 2.0f);
    Step(8);
    // The second tween starts from 2 at frame 15 and lasts 15 frames, so 8 frames later it has
    // covered 8/15 of the way down to 1.
    EXPECT_NEAR(t.LocalScale().x, 2.0f - 8.0f / 15.0f, 1e-3f);
    Step(7);
    // At 0.5 s the tween lands on 1 and then the callback sets 0. The reverse order would leave 1.
    EXPECT_EQ(t.LocalScale().x, 0.0f);
}

TEST_F(SequenceTest, SameOrderWhenTheWholeTimelineIsCompletedBeforeItsFirstStep) {
    Transform& t = MakeObject();
    t.SetLocalScale({0, 0, 0});
    std::vector<float> scaleAtCallbacks;
    Sequence s = Sequence::Create();
    s.InsertCallback(0,
                     [&] {
                         t.SetLocalScale({1, 1, 1});
                     })
        .Insert(0, Tween::Scale(t, 2.0f, 0.25f))
        .InsertCallback(0.25f, [&] { scaleAtCallbacks.push_back(t.LocalScale().x); })
        .Insert(0.25f, Tween::Scale(t, 1.5f, 0.25f))
        .AppendCallback([&] { scaleAtCallbacks.push_back(t.LocalScale().x); });
    s.Complete();
    // At 0.25 s the first tween has landed on 2 before the callback reads it, and the second
    // tween, placed after that callback, has not moved yet. Only end values are read, so the
    // default easing does not matter.
    EXPECT_EQ(scaleAtCallbacks, (std::vector<float>{2.0f, 1.5f}));
}

TEST_F(SequenceTest, TweenWhoseTargetDiesDropsOutAndTheRestPlaysOn) {
    Transform& doomed = MakeObject();
    Transform& kept = MakeObject();
    bool doomedCompleted = false;
    Sequence s = Sequence::Create();
    s.Insert(0, Tween::Position(doomed, {1, 0, 0}, 1.0f).OnComplete([&] { doomedCompleted = true; }))
        .Insert(0, Tween::Position(kept, {1, 0, 0}, 1.0f))
        .AppendCallback(Note("end"));
    Step(10);
    GetScene().Destroy(doomed.GetSceneObject());
    // Frame 70 is past the end at frame 60. The dead tween keeps neither the other tween nor the
    // final callback from finishing.
    Step(60);
    EXPECT_FALSE(doomedCompleted);
    EXPECT_EQ(kept.Position(), Vector3(1, 0, 0));
    EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, SequenceLinkedToADestroyedOwnerRunsNoMoreCallbacks) {
    auto& owner = GetScene().CreateObject("Owner");
    Sequence::Create()
        .SetLink(owner)
        .AppendInterval(0.5f)
        .AppendCallback(Note("late"))
        .OnComplete(Note("done"));
    // Ten frames are about 0.17 s, well before the callback at 0.5 s.
    Step(10);
    GetScene().Destroy(owner);
    Step(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, TweenPutIntoASequenceIsPlayedByItOnly) {
    float v = 0;
    Tween inner = Linear(v, 1, 1.0f);
    Sequence s = Sequence::Create().AppendInterval(1.0f).Append(inner);
    EXPECT_FALSE(inner.IsPlaying());
    // If the handle still controlled the tween, this would set `v` to 1. At 0.5 s the sequence is
    // still in its opening interval, so `v` stays 0.
    inner.Complete();  // no longer its own: nothing happens
    Step(30);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
}

TEST_F(SequenceTest, AlreadyPlayingTweensAndStartedSequencesRefuseChanges) {
    float v = 0, w = 0;
    Tween playing = Linear(v, 1, 1.0f);
    Sequence s = Sequence::Create().AppendInterval(1.0f);
    Step();
    s.Append(playing);
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "[Sequence]"));
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // The log is emptied so that the next check can only match a new error. The tween appended
    // next is fresh, which leaves the started sequence as the reason to refuse it.
    Log().Clear();
    s.Append(Linear(w, 1, 1.0f));
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "[Sequence]"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, EmptySequenceEndsAtItsFirstStep) {
    // OnComplete runs even with nothing placed, but not before the first step.
    Sequence s = Sequence::Create().OnComplete(Note("done"));
    EXPECT_TRUE(s.IsPlaying());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

}  // namespace
