/*
 * Plays completed levels against a LevelSummaryPanel and checks its timing, its payouts and where
 * it sends the player next. The fixture wires the panel while it is inactive, opens it, and then
 * acts through events, button presses and elapsed time. Results are read from event recorders,
 * from the groups' raycast, scale and alpha values, and from the saved game state. Waiting times
 * are picked to fall between the moments at which the buttons become usable, so changing the
 * panel's delays means revisiting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Transform.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/screens/LevelSummaryPanel.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/game/ui/screens/PanelBuilder.h"
#include "tests/support/Restarted.h"

namespace {

using Result = AdResult;

class LevelSummaryPanelTest : public test::MetaScreenWorld {
protected:
    void SetUp() override {
        MetaScreenWorld::SetUp();
        multiplier = std::make_unique<FloatVariable>();
        multiplier->Value = 0.5f;
        progressCurve = std::make_unique<CurveVariable>();
        // Both keys hold 1, so the curve is flat and a score of 40 is worth 40 reward progress.
        progressCurve->Value = engine::Curve({{0, 1}, {100, 1}});
        test::PanelBuilder<LevelSummaryPanel> build(GetScene(), "LevelSummary");
        // A group has to exist before its button, because its transform is passed as the button's
        // parent. The tests then read a button's availability from its group.
        basicGroup = &build.Group("nextLevelButtonBasicGroup");
        basic = &build.Button("nextLevelButtonBasic", &basicGroup->GetTransform());
        multiplyGroup = &build.Group("multiplyCurrencyButtonGroup");
        multiply = &build.Button("multiplyCurrencyButton", &multiplyGroup->GetTransform());
        declineGroup = &build.Group("declineCurrencyButtonGroup");
        decline = &build.Button("declineCurrencyButton", &declineGroup->GetTransform());
        build.Set("scoreToCurrencyMultiplier", engine::Ref<FloatVariable>(multiplier.get()));
        build.Set("scoreToRewardProgressMultiplierCurve", engine::Ref<CurveVariable>(progressCurve.get()));
        content = &build.Content();
        panel = &build.Open();
        Step();
    }

    void CompleteLevel(int score = 0) {
        // Taken from the save, so a second call in the same test plays the level the previous
        // summary advanced to.
        const int index = Saved<LevelIndexSavable>()->Value();
        LevelStarted(index, 3, 0.2f).Invoke();
        LevelFinished(index, LevelResult::Completed, score).Invoke();
    }
    /// Completes a level and waits until every button is in.
    void CompleteLevelAndWaitForTheButtons(int score = 0) {
        CompleteLevel(score);
        // 3.5 s lies past the 3.30 s at which decline, the last button, becomes usable.
        StepSeconds(3.5f);
    }
    // Stands in for the ad service: it reports a rewarded ad's outcome and runs one frame, so
    // successive answers arrive in separate frames.
    void Answer(Result result, const char* source = "MultiplyCurrency") {
        AdFinished(AdType::Rewarded, result, source).Invoke();
        Step();
    }
    bool Catching(engine::CanvasGroup* g) const { return g->BlocksRaycasts(); }
    static float Scale(engine::CanvasGroup* g) { return g->GetTransform().LocalScale().x; }
    // Decline is judged by alpha and the other two by scale. The comparisons are exact, so an
    // animation that is still running does not count as back.
    bool AllButtonsBack() const {
        return Catching(basicGroup) && Catching(multiplyGroup) && Catching(declineGroup) &&
               Scale(basicGroup) == 1 && Scale(multiplyGroup) == 1 && declineGroup->Alpha() == 1;
    }
    // Not the opposite of AllButtonsBack(): while the buttons are coming in, with basic usable and
    // decline not, both return false.
    bool NoButtonCatches() const {
        return !Catching(basicGroup) && !Catching(multiplyGroup) && !Catching(declineGroup);
    }
    bool ContentActive() const { return content->GetSceneObject().ActiveSelf(); }

    std::unique_ptr<FloatVariable> multiplier;
    std::unique_ptr<CurveVariable> progressCurve;
    engine::CanvasGroup *basicGroup = nullptr, *multiplyGroup = nullptr, *declineGroup = nullptr;
    engine::Button *basic = nullptr, *multiply = nullptr, *decline = nullptr;
    engine::CanvasGroup* content = nullptr;
    LevelSummaryPanel* panel = nullptr;
    // The recorders are members, so they exist before SetUp opens the panel. Tests that complete
    // several levels call Clear() to count one round at a time.
    test::EventRecorder<LevelSummaryFinished> finished;
    test::EventRecorder<RewardPanelRequested> rewardRequests;
    test::EventRecorder<AdRequested> adRequests;
    test::EventRecorder<PauseToggled> pauses;
    test::EventRecorder<LevelSummaryStarted> started;
    test::EventRecorder<AdLureShown> lures;
};

TEST_F(LevelSummaryPanelTest, OnlyACompletedLevelShowsTheSummary) {
    for (LevelResult result : {LevelResult::Failed, LevelResult::Exited}) {
        LevelFinished(0, result, 0).Invoke();
        // Longer than the 0.25 s show, so a summary that wrongly opened would be visible by now.
        StepSeconds(0.5f);
        EXPECT_FALSE(ContentActive());
    }
    EXPECT_EQ(pauses.Count(), 0u);
    CompleteLevel();
    Step();
    EXPECT_TRUE(ContentActive());
    // An assertion rather than an expectation, because the next line reads the last recorded event
    // and needs one to exist.
    ASSERT_EQ(pauses.Count(), 1u);
    EXPECT_TRUE(pauses.Last().IsPaused);
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(Clicks(), 0);
    bool success = false;
    // The recorder hears every vibration request, so the success one is searched for instead of
    // assuming its position.
    for (size_t i = 0; i < vibrations->Count(); ++i)
        success |= (*vibrations)[i].VibrationType == VibrationType::Success;
    EXPECT_TRUE(success);
}

// After the panel's 0.25 s show: go on usable at 0.35 s, multiply at 0.70 s, decline at 3.05 s, that
// is 0.60 s, 0.95 s and 3.30 s after the level.
TEST_F(LevelSummaryPanelTest, TheButtonsComeInOneAfterTheOther) {
    struct Sample {
        float secondsAfterTheLevel;
        bool basic, multiply, decline;
    };
    // The times bracket each threshold: 0.5 and 0.7 around basic's 0.60, 0.85 and 1.05 around
    // multiply's 0.95, 3.2 and 3.4 around decline's 3.30.
    const std::vector<Sample> samples = {
        {0.1f, false, false, false}, {0.5f, false, false, false}, {0.7f, true, false, false},
        {0.85f, true, false, false}, {1.05f, true, true, false},  {3.2f, true, true, false},
        {3.4f, true, true, true},
    };
    CompleteLevel();
    float elapsed = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.secondsAfterTheLevel);
        // Sample times count from the level's end, so only the difference is stepped: from 0.1 to
        // 0.5 the world runs 0.4 s.
        StepSeconds(s.secondsAfterTheLevel - elapsed);
        elapsed = s.secondsAfterTheLevel;
        EXPECT_EQ(Catching(basicGroup), s.basic);
        EXPECT_EQ(Catching(multiplyGroup), s.multiply);
        EXPECT_EQ(Catching(declineGroup), s.decline);
    }
    EXPECT_TRUE(AllButtonsBack());
    EXPECT_TRUE(content->BlocksRaycasts());
}

TEST_F(LevelSummaryPanelTest, TheLevelIndexAdvancesOnceWhenTheSummaryIsFullyShownAndReachesTheFile) {
    Saved<LevelIndexSavable>()->SetValue(3);
    CompleteLevel();
    // 0.2 s is just short of the 0.25 s show; the next 0.1 s crosses its end, and there the index
    // advances and the lure is reported.
    StepSeconds(0.2f);
    EXPECT_EQ(Saved<LevelIndexSavable>()->Value(), 3) << "not before the summary is on screen";
    StepSeconds(0.1f);
    EXPECT_EQ(Saved<LevelIndexSavable>()->Value(), 4);
    EXPECT_EQ(lures.Count(), 1u);
    EXPECT_EQ(lures.Last().SourceId, "MultiplyCurrency");
    StepSeconds(3.5f);
    decline->Press();
    StepSeconds(1);
    // What a new run would read: the file, through a store and sets opened afresh.
    EXPECT_EQ(test::Restarted([this] { return Saved<LevelIndexSavable>()->Value(); }), 4);
}

// A hit landing at full progress completes the level once more: the level still counts once.
TEST_F(LevelSummaryPanelTest, ASecondCompletionOfTheSameLevelIsNotASecondSummary) {
    // A score of 10 pays 10 × 0.5 = 5 coins. If the two repeats below were paid as well, the
    // balance would be 15.
    CompleteLevel(10);
    StepSeconds(1);
    for (int i = 0; i < 2; ++i) {
        // By now the summary has moved the saved index from 0 to 1, so the repeats carry 1. The
        // first comes while the summary is up, the second straight after the press, during the
        // fade-out.
        LevelFinished(1, LevelResult::Completed, 10).Invoke();  // shown, then on its way out
        StepSeconds(3);
        // Four seconds have passed since the level, so basic is usable. Pressing in the first
        // round only leaves the second repeat to meet a closing panel.
        if (i == 0) basic->Press();
    }
    EXPECT_EQ(Saved<LevelIndexSavable>()->Value(), 1);
    EXPECT_EQ(Saved<CurrencySavable>()->Value(), 5);
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(finished.Count(), 1u);
    EXPECT_FALSE(ContentActive());
}

TEST_F(LevelSummaryPanelTest, EitherPlainButtonGoesOnToTheTransition) {
    for (engine::Button* button : {basic, decline}) {
        finished.Clear();
        CompleteLevelAndWaitForTheButtons();
        button->Press();
        // Checked without running a frame: the press itself must block the buttons and announce
        // the end.
        EXPECT_TRUE(NoButtonCatches());
        EXPECT_EQ(finished.Count(), 1u) << "at once, while the summary fades out";
        // A second press during the fade must not announce the end again.
        button->Press();
        StepSeconds(0.5f);
        EXPECT_EQ(finished.Count(), 1u);
        EXPECT_FALSE(ContentActive());
    }
    EXPECT_EQ(adRequests.Count(), 0u);
}

TEST_F(LevelSummaryPanelTest, AFullRewardProgressLeadsToTheRewardPanelInstead) {
    struct Case {
        int progress;
        size_t summaryFinished, rewardRequested;
    };
    for (const Case& c : {Case{99, 1, 0}, Case{100, 0, 1}}) {
        SCOPED_TRACE(c.progress);
        finished.Clear();
        rewardRequests.Clear();
        CompleteLevelAndWaitForTheButtons();
        // Set after the level has paid out, so the value that matters is the one at the moment of
        // the press. 99 goes on to the transition, 100 asks for the reward panel.
        Saved<RewardProgressSavable>()->SetValue(c.progress);
        basic->Press();
        Step();
        EXPECT_EQ(finished.Count(), c.summaryFinished);
        EXPECT_EQ(rewardRequests.Count(), c.rewardRequested);
        // The two exits differ in timing. For the reward panel the content is gone within one
        // frame, while the ordinary exit still shows it then and needs up to 0.5 s to fade.
        EXPECT_EQ(ContentActive(), c.rewardRequested == 0) << "hidden at once for the reward panel";
        StepSeconds(0.5f);
        EXPECT_FALSE(ContentActive()) << "faded out for the transition";
    }
}

TEST_F(LevelSummaryPanelTest, MultiplyAsksForItsRewardedAdAndTheLateDeclineStillComesIn) {
    CompleteLevel();
    StepSeconds(1.0f);  // multiply is in, decline is not
    multiply->Press();
    // No frame has run since the press, so the ad request, the blocked buttons and the zero scale
    // all have to come from the press itself.
    ASSERT_EQ(adRequests.Count(), 1u);
    EXPECT_EQ(adRequests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(adRequests.Last().SourceId, "MultiplyCurrency");
    EXPECT_TRUE(adRequests.Last().IgnoreNoAds);
    EXPECT_TRUE(NoButtonCatches());
    EXPECT_EQ(Scale(multiplyGroup), 0);
    // Brings the total to 3.5 s, past decline's 3.30 s. The player therefore gets a way on even if
    // no ad result ever comes.
    StepSeconds(2.5f);
    EXPECT_TRUE(Catching(declineGroup)) << "the entrance goes on while the ad is asked for";
    EXPECT_EQ(declineGroup->Alpha(), 1);
}

// The ad service's answers to the multiply ad, in the orders it can give them, and where they lead.
TEST_F(LevelSummaryPanelTest, AdResultsOfTheMultiplyAd) {
    struct Case {
        const char* what;
        std::vector<std::pair<Result, const char*>> answers;
        bool buttonsBackAtOnce;
        size_t goesOn;
    };
    const std::vector<Case> cases = {
        {"watched", {{Result::Watched, "MultiplyCurrency"}}, false, 1},
        {"skipped", {{Result::Skipped, "MultiplyCurrency"}}, true, 0},
        {"not ready", {{Result::NotReady, "MultiplyCurrency"}}, true, 0},
        {"offline", {{Result::NoConnection, "MultiplyCurrency"}}, true, 0},
        {"watched then skipped",
         {{Result::Watched, "MultiplyCurrency"}, {Result::Skipped, "MultiplyCurrency"}},
         false,
         1},
        {"skipped then watched",
         {{Result::Skipped, "MultiplyCurrency"}, {Result::Watched, "MultiplyCurrency"}},
         false,
         1},
        {"watched twice",
         {{Result::Watched, "MultiplyCurrency"}, {Result::Watched, "MultiplyCurrency"}},
         false,
         1},
        {"other placements",
         {{Result::Watched, "GainCurrency"}, {Result::Skipped, "Reward"}, {Result::Watched, "Revive"}},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finished.Clear();
        CompleteLevel();
        StepSeconds(1.0f);  // the late decline is not in yet
        multiply->Press();
        Step();
        for (const auto& [result, source] : c.answers) Answer(result, source);
        // At about 1 s decline is not due by its own entrance, so a failed ad has to bring it in
        // early along with the other two. After "skipped then watched" they must be gone again.
        EXPECT_EQ(AllButtonsBack(), c.buttonsBackAtOnce);
        StepSeconds(1.5f);  // the watched ad's currency arrives, then the summary goes on
        EXPECT_EQ(finished.Count(), c.goesOn);
        // Leave the summary for the next case.
        if (c.goesOn == 0) {
            // With only other placements answering, nothing has brought the buttons back. These 2
            // s take the level past 3.30 s, so decline is in through its normal entrance and can
            // be pressed.
            StepSeconds(2);
            decline->Press();
        }
        StepSeconds(0.5f);
        EXPECT_FALSE(ContentActive());
    }
}

// A decline pressed while the ad plays, then the ad reports a watch: the player goes on once.
TEST_F(LevelSummaryPanelTest, ADeclineBeforeTheWatchedResultGoesOnOnlyOnce) {
    CompleteLevel();
    StepSeconds(1.0f);
    multiply->Press();
    // The skip makes decline usable well before its usual 3.30 s, which is what allows the press
    // on the next line.
    Answer(Result::Skipped);
    decline->Press();
    // The watch is reported after the player has already moved on, so it must not raise a second
    // LevelSummaryFinished.
    Answer(Result::Watched);
    StepSeconds(2);
    EXPECT_EQ(finished.Count(), 1u);
}

TEST_F(LevelSummaryPanelTest, TheScoreIsPaidAsCurrencyAndRewardProgressAndAWatchedAdPaysItAgain) {
    // 70 + 40 would be 110, so the expected 100 shows the cap, and also sends this summary to the
    // reward panel.
    Saved<RewardProgressSavable>()->SetValue(70);
    CompleteLevel(40);  // 40 × 0.5 = 20 coins, 40 × 1 = 40 progress (capped at 100)
    StepSeconds(1.0f);
    EXPECT_EQ(Saved<CurrencySavable>()->Value(), 20);
    EXPECT_EQ(Saved<RewardProgressSavable>()->Value(), 100);
    multiply->Press();
    Answer(Result::Watched);
    // The watched ad pays the same 20 coins once more, 20 + 20 = 40, within the frame that
    // Answer() runs.
    EXPECT_EQ(Saved<CurrencySavable>()->Value(), 40);
    StepSeconds(1.5f);
    EXPECT_EQ(rewardRequests.Count(), 1u);
    // With progress at 100, a watched ad takes the same turn as a plain button: the reward panel
    // is requested and LevelSummaryFinished is not raised.
    EXPECT_EQ(finished.Count(), 0u);
}

}  // namespace
