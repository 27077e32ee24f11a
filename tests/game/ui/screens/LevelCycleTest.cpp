#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/screens/BackToHomeButton.h"
#include "game/ui/screens/HomePanel.h"
#include "game/ui/screens/LevelPanel.h"
#include "game/ui/screens/LevelTransitionPanel.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

using Events = std::vector<std::string>;

/// Answers a level request the way the level manager does.
struct LevelStarter {
    EventSubscriptions subscriptions;
    LevelStarter() { subscriptions.Subscribe<LevelStartRequested>(this, &LevelStarter::OnRequested); }
    void OnRequested(const LevelStartRequested& e) { LevelStarted(e.Index, 3, 0.2f).Invoke(); }
};

/// Home, HUD, transition and back button on a fresh install whose policy is accepted.
class LevelCycleTest : public test::ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        SetSaved(true, 0);
        home = &MakePanel<HomePanel>("Home", [&](HomePanel& p, engine::SceneObject& content) {
            play = &MakeButton("Play", content);
            test::SetField(p, "playButton", engine::Ref<engine::Button>(play));
        });
        hud = &MakePanel<LevelPanel>("Hud");
        transition = &MakePanel<LevelTransitionPanel>("Transition");
        back = &MakeButton("Back", MakeObject("BackHolder"));
        backButton = back->GetSceneObject().AddComponent<BackToHomeButton>();
        Step(2);
    }
    /// Runs a quarter second at a time until the transition is over or two seconds have passed.
    void RunTransition() {
        for (int i = 0; i < 8 && !home->Content()->BlocksRaycasts(); ++i) StepSeconds(0.25f);
    }

    LevelStarter starter;
    HomePanel* home = nullptr;
    LevelPanel* hud = nullptr;
    LevelTransitionPanel* transition = nullptr;
    engine::Button* play = nullptr;
    engine::Button* back = nullptr;
    BackToHomeButton* backButton = nullptr;
};

TEST_F(LevelCycleTest, LaunchShowsOnlyTheMenuAndTheTransitionStaysSilent) {
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_FALSE(Showing(*hud));
    EXPECT_FALSE(Showing(*transition));
    EXPECT_TRUE(record.Take().empty());
}

TEST_F(LevelCycleTest, AWonLevelHandsTheScreenOnInOrderAndComesBackHome) {
    play->Press();
    StepSeconds(0.3f);
    EXPECT_EQ(record.Take(), (Events{"LevelStartRequested 0", "LevelStarted"}));
    EXPECT_FALSE(Showing(*home));
    EXPECT_TRUE(FullyShown(*hud));

    LevelProgressAdded(1, 2, 3).Invoke();
    StepSeconds(0.3f);
    EXPECT_TRUE(FullyShown(*hud));  // not there yet
    LevelProgressAdded(1, 3, 3).Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(*hud));  // hidden before the level is declared won

    LevelFinished(0, LevelResult::Completed, 40).Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(*transition));  // the summary's turn
    LevelSummaryFinished().Invoke();
    StepSeconds(0.15f);
    EXPECT_TRUE(Showing(*transition));
    EXPECT_FALSE(transition->Content()->BlocksRaycasts());  // covering: no taps through or on it
    EXPECT_EQ(record.Take(), Events{"LevelFinished Completed"});
    StepSeconds(0.15f);  // fully shown: the next level is prepared behind it, then it uncovers
    EXPECT_EQ(record.Take(), Events{"LevelTransitionStarted"});
    EXPECT_FALSE(Showing(*home));
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(*transition));
    EXPECT_EQ(record.Take(), (Events{"Unpaused", "LevelTransitionFinished"}));
    RunTransition();
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_FALSE(backButton->IsLevel());
}

TEST_F(LevelCycleTest, ALostLevelGoesThroughTheReviveOfferEitherWay) {
    play->Press();
    StepSeconds(0.3f);
    record.Take();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(*hud));
    ReviveUsed().Invoke();  // the same level goes on
    StepSeconds(0.3f);
    EXPECT_TRUE(FullyShown(*hud));
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    ReviveDeclined().Invoke();
    RunTransition();
    EXPECT_EQ(record.Take(), (Events{"LevelFinished Failed", "LevelFinished Failed", "LevelTransitionStarted",
                                     "Unpaused", "LevelTransitionFinished"}));
    EXPECT_TRUE(FullyShown(*home));
}

TEST_F(LevelCycleTest, BackDuringALevelOrItsAftermathExitsWithTheLastScore) {
    // At every stage from the request to the end of the transition, the button exits the level.
    const std::vector<void (*)()> stages = {
        [] {},                                                         // playing
        [] { LevelFinished(0, LevelResult::Completed, 7).Invoke(); },  // summary up
        [] { LevelFinished(0, LevelResult::Failed, 7).Invoke(); },     // revive offer up
    };
    for (auto stage : stages) {
        play->Press();
        ScoreAdded(7, 7, {}).Invoke();
        StepSeconds(0.3f);
        stage();
        record.Take();
        EXPECT_TRUE(backButton->IsLevel());
        back->Press();
        EXPECT_EQ(record.Take(), (Events{"Paused", "LevelFinished Exited"}));
        EXPECT_EQ(record.finishedScore, 7);
        RunTransition();
        EXPECT_EQ(record.Take(), (Events{"LevelTransitionStarted", "Unpaused", "LevelTransitionFinished"}));
        EXPECT_FALSE(backButton->IsLevel());
        EXPECT_TRUE(FullyShown(*home));
    }
}

TEST_F(LevelCycleTest, BackOutsideALevelAsksForTheHomeScreen) {
    back->Press();
    EXPECT_EQ(record.Take(), Events{"BackToHomeRequested"});
    EXPECT_FALSE(Showing(*transition));
}

}  // namespace
