/*
 * Drives the test panel through its event and button handlers and checks the level events it
 * raises in return. A start request fixes the requirement and shows the panel, progress clicks add
 * up until the level is won, and a fail click ends it at once. The saved level index and the
 * requested one are kept different on purpose, because a win reports the former and a fail the
 * latter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/testlevel/HypercasualTemplateExample.h"
#include "tests/game/gameplay/GameplayWorld.h"
#include "tests/support/EventRecorder.h"

namespace {

class TemplatePanelTest : public test::GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        panel = GetScene().CreateObject("Panel").AddComponent<HypercasualTemplateExample>();
    }
    HypercasualTemplateExample* panel = nullptr;
};

TEST_F(TemplatePanelTest, AStartRequestStartsTheLevelWithItsRequirementAndShowsThePanel) {
    test::EventRecorder<LevelStarted> starts;
    test::EventRecorder<LevelProgressAdded> progress;
    // The panel is inactive from creation yet still answers the start request, so its
    // subscriptions cannot depend on being active.
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    LevelStartRequested(2).Invoke();
    ASSERT_EQ(starts.Count(), 1u);
    // Request 2 needs 30 and request 0 in the next test needs 10, which fits ten per level counted
    // from one.
    EXPECT_EQ(starts[0].RequiredProgress, 30);
    EXPECT_FLOAT_EQ(starts[0].Difficulty, 0.3f);
    ASSERT_EQ(progress.Count(), 1u);
    EXPECT_EQ(progress[0].RequiredProgress, 30);
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    LevelTransitionStarted().Invoke();
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
}

TEST_F(TemplatePanelTest, ProgressIsClampedButReportedAsFiveAndFinishesTheLevel) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    LevelStartRequested(0).Invoke();  // 10 required
    // The recorder comes after the start request, which raises a progress event of its own that
    // would shift the indices below.
    test::EventRecorder<LevelProgressAdded> progress;
    test::EventRecorder<LevelFinished> finished;
    panel->OnAddProgressClicked();
    panel->OnAddProgressClicked();
    ASSERT_EQ(progress.Count(), 2u);
    EXPECT_EQ(progress[1].Progress, 5);
    EXPECT_EQ(progress[1].TotalProgress, 10);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished[0].LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished[0].LevelIndex, 7) << "a win reports the saved level index";
    panel->OnAddProgressClicked();  // past the requirement: clamped, reported as 5, finished again
    EXPECT_EQ(progress[2].TotalProgress, 10);
    EXPECT_EQ(progress[2].Progress, 5);
}

TEST_F(TemplatePanelTest, AFailReportsTheIndexOfTheLastStartRequestAndTheScore) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
    LevelStartRequested(3).Invoke();
    panel->OnAddScoreClicked();
    panel->OnAddScoreClicked();
    test::EventRecorder<LevelFinished> finished;
    panel->OnFailClicked();
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished[0].LevelIndex, 3);
    EXPECT_EQ(finished[0].LevelResult, LevelResult::Failed);
    // Two score clicks give 20, so each adds 10.
    EXPECT_EQ(finished[0].TotalScore, 20);
}

}  // namespace
