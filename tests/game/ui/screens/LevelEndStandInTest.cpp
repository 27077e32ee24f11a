/*
 * Checks a component that reacts to the end of a level: a win raises the saved level index
 * immediately, and after a delay a win or a loss is followed by the event that hands the game on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/screens/LevelEndStandIn.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

/// What the summary and revive screens would raise, by name.
struct Aftermath {
    std::vector<std::string> events;
    EventSubscriptions subscriptions;
    Aftermath() {
        subscriptions.Subscribe<LevelSummaryFinished>(this, &Aftermath::OnSummary);
        subscriptions.Subscribe<ReviveDeclined>(this, &Aftermath::OnDeclined);
    }
    void OnSummary(const LevelSummaryFinished&) { events.push_back("LevelSummaryFinished"); }
    void OnDeclined(const ReviveDeclined&) { events.push_back("ReviveDeclined"); }
};

using LevelEndStandInTest = test::ScreensWorld;

TEST_F(LevelEndStandInTest, AWinAdvancesTheLevelAtOnceAndEachEndingHandsOnAfterTheDelay) {
    struct Case {
        LevelResult result;
        int levelAfter;
        std::vector<std::string> events;
    };
    const Case cases[] = {{LevelResult::Completed, 3, {"LevelSummaryFinished"}},
                          {LevelResult::Failed, 2, {"ReviveDeclined"}},
                          {LevelResult::Exited, 2, {}}};
    auto* standIn = MakeObject("StandIn").AddComponent<LevelEndStandIn>();
    test::SetField(*standIn, "_delay", 1.0f);
    for (const Case& c : cases) {
        // A new listener for each case starts with an empty list, so earlier events cannot satisfy
        // the check.
        Aftermath after;
        // The winning case leaves the index at 3, so it is set back to 2 each time.
        SetSaved(true, 2);
        LevelFinished(2, c.result, 0).Invoke();
        EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), c.levelAfter);
        // 0.9 s is still short of the 1 s delay, and the next 0.2 s passes it at 1.1 s. An exited
        // level must stay silent at both points.
        StepSeconds(0.9f);
        EXPECT_TRUE(after.events.empty());
        StepSeconds(0.2f);
        EXPECT_EQ(after.events, c.events);
    }
}

}  // namespace
