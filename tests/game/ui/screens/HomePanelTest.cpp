/*
 * Checks when the home menu is visible and which events it raises. At launch this depends on the
 * policy, the saved level index and the hideMenuAtLvl1 flag; afterwards the menu follows level
 * events and the requests for other screens. Taking the record empties it, so each check covers
 * just the events since the previous one, including those the test itself raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/screens/HomePanel.h"
#include "tests/game/ui/screens/ScreensWorld.h"

namespace {

using Events = std::vector<std::string>;

class HomePanelTest : public test::ScreensWorld {
protected:
    // Also points play and collection at the new buttons, so a test can press them only after this
    // has returned.
    HomePanel& MakeHome(bool hideMenuAtLvl1) {
        return MakePanel<HomePanel>("Home", [&](HomePanel& p, engine::SceneObject& content) {
            play = &MakeButton("Play", content);
            collection = &MakeButton("Collection", content);
            test::SetField(p, "playButton", engine::Ref<engine::Button>(play));
            test::SetField(p, "collectionButton", engine::Ref<engine::Button>(collection));
            test::SetField(p, "hideMenuAtLvl1", hideMenuAtLvl1);
        });
    }

    engine::Button* play = nullptr;
    engine::Button* collection = nullptr;
};

// One launch: the saved state and panel flag it starts from, then the expected visibility and the
// events in the order raised, where an empty list means that none may appear.
struct StartCase {
    const char* name;
    bool policyAccepted, hideMenuAtLvl1;
    int levelIndex;
    bool shownAtLaunch;
    Events launchEvents;
};

class HomeStartRules : public HomePanelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HomeStartRules, LaunchShowsTheMenuSkipsToTheFirstLevelOrWaitsForThePolicy) {
    const StartCase& c = GetParam();
    // The saved state has to be in place before the panel exists, because the panel decides at
    // launch what to show.
    SetSaved(c.policyAccepted, c.levelIndex);
    HomePanel& home = MakeHome(c.hideMenuAtLvl1);
    Step(2);
    EXPECT_EQ(Showing(home), c.shownAtLaunch);
    if (c.shownAtLaunch) {
        EXPECT_TRUE(FullyShown(home));  // without animation
    }
    EXPECT_EQ(record.Take(), c.launchEvents);
}

// A pending policy outweighs the skip flag: nothing is shown or requested. Once it is accepted the
// flag matters only at index 0, so index 3 with the flag set still shows the menu. The names
// become part of the test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Launch, HomeStartRules,
    ::testing::Values(StartCase{"PolicyPending", false, false, 0, false, {}},
                      StartCase{"PolicyPendingSkipSet", false, true, 0, false, {}},
                      StartCase{"FirstLevelMenu", true, false, 0, true, {}},
                      StartCase{"FirstLevelSkipped", true, true, 0, false, {"LevelStartRequested 0"}},
                      StartCase{"LaterLevelWithSkipSet", true, true, 3, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomePanelTest, FreshInstallWithoutTheSkipShowsTheMenuAtOnceWhenThePolicyIsAccepted) {
    HomePanel& home = MakeHome(false);
    Step();
    EXPECT_FALSE(Showing(home));
    PolicyAccepted().Invoke();
    Step();
    EXPECT_TRUE(FullyShown(home));
    EXPECT_TRUE(record.Take().empty());
}

TEST_F(HomePanelTest, FreshInstallWithTheSkipStartsTheFirstLevelAndShowsTheMenuOnlyAfterIt) {
    HomePanel& home = MakeHome(true);
    Step();
    PolicyAccepted().Invoke();
    Step();
    EXPECT_EQ(record.Take(), Events{"LevelStartRequested 0"});
    EXPECT_FALSE(Showing(home));
    LevelStarted(0, 3, 0.2f).Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(home));
    LevelTransitionFinished().Invoke();  // still level index 0 (the level was lost): the menu shows anyway
    StepSeconds(0.3f);
    EXPECT_TRUE(FullyShown(home));
    // The index is still 0 and the flag still set here, so a repeated skip would appear in the
    // record below as another LevelStartRequested.
    BackToHomeRequested().Invoke();
    StepSeconds(0.3f);
    EXPECT_TRUE(FullyShown(home));
    EXPECT_EQ(record.Take(), (Events{"LevelStarted", "LevelTransitionFinished", "BackToHomeRequested"}));
}

TEST_F(HomePanelTest, PlayRequestsTheSavedLevelAndTheStartedLevelHidesTheMenu) {
    SetSaved(true, 4);
    HomePanel& home = MakeHome(false);
    Step();
    play->Press();
    EXPECT_EQ(record.Take(), Events{"LevelStartRequested 4"});
    EXPECT_TRUE(Showing(home));  // the menu waits for the level to start
    LevelStarted(4, 3, 0.2f).Invoke();
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(home));
}

TEST_F(HomePanelTest, EveryOtherScreenHidesTheMenuAndTheCollectionButtonAsksForItsOwn) {
    SetSaved(true, 1);
    HomePanel& home = MakeHome(false);
    Step();
    collection->Press();
    EXPECT_EQ(record.Take(), Events{"CollectionPanelRequested"});
    StepSeconds(0.3f);
    EXPECT_FALSE(Showing(home));
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const std::vector<void (*)()> requests = {[] { SettingsPanelRequested().Invoke(); },
                                              [] { DeveloperPanelRequested().Invoke(); }};
    for (auto request : requests) {
        // The menu is brought back before each request; left hidden by the previous one, it would
        // pass the last check without reacting at all.
        BackToHomeRequested().Invoke();
        StepSeconds(0.3f);
        EXPECT_TRUE(FullyShown(home));
        request();
        StepSeconds(0.3f);
        EXPECT_FALSE(Showing(home));
    }
}

}  // namespace
