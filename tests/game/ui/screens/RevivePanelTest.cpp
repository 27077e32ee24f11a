/*
 * Checks the offer to revive after a lost level, from the failure event to a rewarded ad's answer
 * or a decline. The fixture builds the panel, raises level and ad results as events and records
 * what the panel raises in return. A loss pauses the game and opens the offer, a watched ad for
 * this placement unpauses and revives, a failed one brings the buttons back, and a decline closes
 * the offer. Tests send several losses through one panel, so its state has to reset with each new
 * offer.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/screens/RevivePanel.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/game/ui/screens/PanelBuilder.h"

namespace {

using Result = AdResult;

// The recorders gather events over the whole test, so a test that loops clears those it counts per
// round.
class RevivePanelTest : public test::MetaScreenWorld {
protected:
    void SetUp() override {
        MetaScreenWorld::SetUp();
        test::PanelBuilder<RevivePanel> build(GetScene(), "Revive");
        // All three buttons sit under this group, so its alpha and raycast flag show or block them
        // together, apart from the panel's content.
        group = &build.Group("buttonGroup");
        declineBasic = &build.Button("declineReviveButtonBasic", &group->GetTransform());
        revive = &build.Button("reviveButton", &group->GetTransform());
        decline = &build.Button("declineReviveButton", &group->GetTransform());
        content = &build.Content();
        build.Open();
        Step();
    }
    void FailLevel() {
        LevelFinished(2, LevelResult::Failed, 0).Invoke();
        // Long enough for the panel to finish opening before the buttons are checked or pressed.
        StepSeconds(0.4f);
    }
    // The source names the placement the ad was shown for. The default is this panel's own; other
    // names test that foreign results are ignored.
    void Answer(Result result, const char* source = "Revive") {
        AdFinished(AdType::Rewarded, result, source).Invoke();
        Step();
    }
    // Both halves are needed: a group can be fully visible and still take no input, or take input
    // while it is faded.
    bool ButtonsShown() const { return group->BlocksRaycasts() && group->Alpha() == 1; }
    bool ContentActive() const { return content->GetSceneObject().ActiveSelf(); }

    engine::CanvasGroup* group = nullptr;
    engine::CanvasGroup* content = nullptr;
    engine::Button *declineBasic = nullptr, *revive = nullptr, *decline = nullptr;
    test::EventRecorder<PauseToggled> pauses;
    test::EventRecorder<ReviveUsed> revived;
    test::EventRecorder<ReviveDeclined> declined;
    test::EventRecorder<AdRequested> adRequests;
    test::EventRecorder<AdLureShown> lures;
};

TEST_F(RevivePanelTest, OnlyAFailedLevelOffersTheRevive) {
    // Neither result may open the panel or pause the game, so the pause count is still zero before
    // the failure that follows.
    for (LevelResult result : {LevelResult::Completed, LevelResult::Exited}) {
        LevelFinished(0, result, 0).Invoke();
        StepSeconds(0.4f);
        EXPECT_FALSE(ContentActive());
    }
    EXPECT_EQ(pauses.Count(), 0u);
    FailLevel();
    EXPECT_TRUE(ContentActive());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(content->BlocksRaycasts());
    ASSERT_EQ(pauses.Count(), 1u);
    EXPECT_TRUE(pauses.Last().IsPaused);
    ASSERT_EQ(lures.Count(), 1u);
    EXPECT_EQ(lures.Last().SourceId, "Revive");
}

TEST_F(RevivePanelTest, ALossReportedTwiceIsOneOffer) {
    FailLevel();
    revive->Press();
    // The second loss arrives while the ad is pending. It must not pause again or bring the
    // buttons back, and the ad's answer must still revive once.
    FailLevel();
    EXPECT_EQ(pauses.Count(), 1u);
    EXPECT_FALSE(ButtonsShown()) << "the offer waits for its ad";
    Answer(Result::Watched);
    EXPECT_EQ(revived.Count(), 1u);
}

TEST_F(RevivePanelTest, ReviveAsksForItsRewardedAdWithTheButtonsAway) {
    FailLevel();
    revive->Press();
    ASSERT_EQ(adRequests.Count(), 1u);
    EXPECT_EQ(adRequests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(adRequests.Last().SourceId, "Revive");
    EXPECT_TRUE(adRequests.Last().IgnoreNoAds);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(group->Alpha(), 0);
}

TEST_F(RevivePanelTest, AdResultsOfTheReviveAd) {
    // The expected state is read after the last answer of a case, so buttonsBack describes the end
    // of the sequence and not each step.
    struct Case {
        const char* what;
        std::vector<std::pair<Result, const char*>> answers;
        bool buttonsBack;
        size_t revives;
    };
    // A watched ad revives once, whatever comes before or after it: a skip that follows cannot
    // undo it and a repeat adds nothing. In the skipped then watched case the buttons came back
    // with the skip and stay shown while the content closes. Results for other placements change
    // nothing, so the buttons stay away and the offer stays open.
    const std::vector<Case> cases = {
        {"watched", {{Result::Watched, "Revive"}}, false, 1},
        {"skipped", {{Result::Skipped, "Revive"}}, true, 0},
        {"not ready", {{Result::NotReady, "Revive"}}, true, 0},
        {"offline", {{Result::NoConnection, "Revive"}}, true, 0},
        {"watched then skipped", {{Result::Watched, "Revive"}, {Result::Skipped, "Revive"}}, false, 1},
        {"skipped then watched", {{Result::Skipped, "Revive"}, {Result::Watched, "Revive"}}, true, 1},
        {"watched twice", {{Result::Watched, "Revive"}, {Result::Watched, "Revive"}}, false, 1},
        {"other placements",
         {{Result::Watched, "Reward"},
          {Result::Watched, "MultiplyCurrency"},
          {Result::Watched, "GainCurrency"}},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One panel runs through all the cases, so these counts restart each time. The declines
        // are left to add up for the total after the loop.
        revived.Clear();
        pauses.Clear();
        FailLevel();
        revive->Press();
        for (const auto& [result, source] : c.answers) Answer(result, source);
        EXPECT_EQ(ButtonsShown(), c.buttonsBack);
        EXPECT_EQ(revived.Count(), c.revives);
        if (c.revives) {
            // Unpaused first, then revived.
            ASSERT_EQ(pauses.Count(), 2u);
            // The two events are the pause from the loss and the unpause from the revive. A second
            // watched answer does not add a third.
            EXPECT_FALSE(pauses.Last().IsPaused);
            StepSeconds(0.4f);
            EXPECT_FALSE(ContentActive());
        } else {
            EXPECT_TRUE(ContentActive());
            // Closes the offer so that the next case starts from a fresh loss. In the last case
            // the buttons are away, yet Press still reaches the handler directly.
            decline->Press();
            StepSeconds(0.4f);
        }
    }
    // These are skipped, not ready, offline and other placements; the other four of the eight
    // cases revive.
    EXPECT_EQ(declined.Count(), 4u) << "the cases without a revive were declined";
}

TEST_F(RevivePanelTest, EachDeclineButtonDeclinesOnceAndTheOfferComesBackWithTheNextLoss) {
    for (engine::Button* button : {declineBasic, decline}) {
        declined.Clear();
        FailLevel();
        button->Press();
        // Pressed again in the same frame, before the panel has had time to hide, so the first
        // press has to end the offer at once.
        button->Press();
        EXPECT_EQ(declined.Count(), 1u);
        StepSeconds(0.4f);
        EXPECT_FALSE(ContentActive());
    }
    EXPECT_EQ(revived.Count(), 0u);
}

TEST_F(RevivePanelTest, AReviveAdWatchedAfterADeclineRevivesNothing) {
    FailLevel();
    revive->Press();
    Answer(Result::NotReady);
    decline->Press();
    // A late answer for the right placement: the decline has already closed the offer, so it must
    // not revive or unpause anything.
    Answer(Result::Watched);
    EXPECT_EQ(revived.Count(), 0u);
    EXPECT_EQ(declined.Count(), 1u);
    // A revived level that is lost again offers the revive again.
    FailLevel();
    revive->Press();
    Answer(Result::Watched);
    FailLevel();
    EXPECT_TRUE(ContentActive());
    EXPECT_TRUE(ButtonsShown());
    // The single revive belongs to the second loss. The third has only reopened the offer.
    EXPECT_EQ(revived.Count(), 1u);
}

}  // namespace
