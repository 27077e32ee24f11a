/*
 * Exercises a developer mode that is switched by tapping a label, scene objects that follow that
 * mode, and a slider that picks the current level. The tap tests either pass explicit times to Tap
 * or press the real button while frames run, then read the saved mode and count the requests for
 * the developer panel. The slider tests write the saved level index, activate a panel that starts
 * inactive, and compare slider, label, saved index and transition events with each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/Prefs.h"
#include "game/ui/screens/ClearPrefsButton.h"
#include "game/ui/screens/DeveloperModeToggle.h"
#include "game/ui/screens/DeveloperModeVisibility.h"
#include "game/ui/screens/LevelSelectSlider.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"

namespace {

class DeveloperToolsTest : public test::MetaScreenWorld {
protected:
    void SetUp() override {
        MetaScreenWorld::SetUp();
        engine::Button& button = MakeButton("VersionLabel");
        toggle = button.GetSceneObject().AddComponent<DeveloperModeToggle>();
        Step();
    }
    void TearDown() override {
        // The time scale is engine-wide state that one test changes, so it is put back here even
        // if that test stops early; otherwise later tests would run at the wrong speed.
        engine::Time::SetTimeScale(1);
        MetaScreenWorld::TearDown();
    }
    static bool DeveloperMode() { return Setting<DeveloperModeSavable>()->Value(); }

    DeveloperModeToggle* toggle = nullptr;
    test::EventRecorder<DeveloperPanelRequested> panelRequests;
};

// Taps at given real times, and after which ones the mode switched.
struct TapCase {
    const char* what;
    std::vector<double> times;
    std::vector<int> switchingTaps;  // zero-based tap numbers
};

TEST_F(DeveloperToolsTest, SevenQuickTapsSwitchAndSixMoreSwitchBack) {
    // The times pin the timeout at 0.5 s: the step from 40.5 to 41.0 restarts the count, so the
    // six taps from 41.0 to 41.5 reach only 6. Both numbers are exact in binary, so rounding
    // cannot blur that boundary. In the long case tap 6 switches and also counts as the first of
    // the next seven, which is why tap 12 switches back.
    const std::vector<TapCase> cases = {
        {"seven quick taps", {10.0, 10.1, 10.2, 10.3, 10.4, 10.5, 10.6}, {6}},
        {"six quick taps are not enough", {20.0, 20.1, 20.2, 20.3, 20.4, 20.5}, {}},
        {"six more after the switch switch back",
         {30.0, 30.1, 30.2, 30.3, 30.4, 30.5, 30.6, 30.7, 30.8, 30.9, 31.0, 31.1, 31.2},
         {6, 12}},
        {"a tap exactly the timeout late starts again at 1",
         {40.0, 40.1, 40.2, 40.3, 40.4, 40.5, 41.0, 41.1, 41.2, 41.3, 41.4, 41.5},
         {}},
        {"a slow tap in the middle starts again", {50.0, 50.1, 50.2, 50.9, 51.0, 51.1, 51.2, 51.3, 51.4}, {}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        toggle->Tap(c.times.front() - 5);  // a lone tap long before: every case starts from a count of 1
        // Collecting every switching tap makes the comparison fail on an extra or early switch as
        // well as on a missing one.
        std::vector<int> switched;
        for (size_t i = 0; i < c.times.size(); ++i)
            if (toggle->Tap(c.times[i])) switched.push_back(static_cast<int>(i));
        EXPECT_EQ(switched, c.switchingTaps);
    }
}

TEST_F(DeveloperToolsTest, SwitchingEitherWayOpensTheDeveloperPanelAndFlipsTheSavedMode) {
    for (bool expected : {true, false}) {
        // The rounds run from 100.0 to 100.6 and from 200.0 to 200.6, so the second starts a new
        // count and needs all seven taps.
        for (int i = 0; i < 7; ++i) toggle->Tap(100.0 * (expected ? 1 : 2) + 0.1 * i);
        Step();
        EXPECT_EQ(DeveloperMode(), expected);
    }
    EXPECT_EQ(panelRequests.Count(), 2u);
}

// The count runs on real time: a slowed game must not stretch the taps apart, a fast one must not
// squeeze slow taps together.
TEST_F(DeveloperToolsTest, TheTapCounterRunsOnRealTimeWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        int framesBetweenTaps;  // 1/60 s of real time each
        bool switches;
    };
    // Six frames are 0.1 s and 36 frames 0.6 s of real time, on either side of the 0.5 s timeout.
    // Measured in game time the last two cases would turn round: 0.1 s at scale 10 is 1 s, and 0.6
    // s at scale 0.1 is 0.06 s. Scale 0 shows that taps still count while game time stands still.
    for (const Case& c : {Case{0.0f, 6, true}, Case{10.0f, 6, true}, Case{0.1f, 36, false}}) {
        SCOPED_TRACE(c.timeScale);
        // A case that switches leaves the mode on, and the next one would then flip it off, so
        // each starts from off.
        Setting<DeveloperModeSavable>()->SetValue(false);
        StepSeconds(2);  // long after the previous case's taps
        engine::Time::SetTimeScale(c.timeScale);
        // Pressing the button makes the toggle take the time itself instead of being handed one,
        // which is what this test is about.
        auto* button = toggle->GetComponent<engine::Button>();
        for (int i = 0; i < 7; ++i) {
            button->Press();
            Step(c.framesBetweenTaps);
        }
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(DeveloperMode(), c.switches);
    }
}

TEST_F(DeveloperToolsTest, DeveloperOnlyObjectsFollowTheMode) {
    engine::SceneObject& tools = GetScene().CreateObject("DeveloperButton");
    tools.AddComponent<DeveloperModeVisibility>();
    Step();
    // The object is inactive while the mode is off, yet the later switch has to reach its
    // component and activate it again.
    EXPECT_FALSE(tools.ActiveSelf());
    for (int i = 0; i < 7; ++i) toggle->Tap(200 + 0.1 * i);
    Step();
    EXPECT_TRUE(tools.ActiveSelf());
    for (int i = 0; i < 7; ++i) toggle->Tap(300 + 0.1 * i);
    Step();
    EXPECT_FALSE(tools.ActiveSelf());
    EXPECT_EQ(panelRequests.Count(), 2u) << "turning the mode off still opens the panel";
}

class LevelSelectSliderTest : public test::MetaScreenWorld {
protected:
    void SetUp() override {
        MetaScreenWorld::SetUp();
        engine::SceneObject& label = GetScene().CreateObject("LevelNumber");
        text = label.AddComponent<engine::Text>();
        root = &GetScene().CreateObject("LevelSelect");
        // The panel object stays inactive while its components are added and wired, so the
        // selector first becomes active in Open, with its fields set and any saved index a test
        // has written in place.
        root->SetActive(false);
        slider = root->AddComponent<engine::Slider>();
        slider->SetMinValue(1);
        slider->SetMaxValue(20);
        slider->SetWholeNumbers(true);
        slider->SetValueWithoutNotify(1);  // the authored value
        selector = root->AddComponent<LevelSelectSlider>();
        test::SetField(*selector, "slider", engine::Ref<engine::Slider>(slider));
        test::SetField(*selector, "levelIndexLabel", engine::Ref<engine::Text>(text));
    }
    void Open() {
        root->SetActive(true);
        Step();
    }
    // The saved index is zero-based, while slider and label show the level number: index 4 appears
    // as 5.
    static int LevelIndex() { return Saved<LevelIndexSavable>()->Value(); }

    engine::SceneObject* root = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    LevelSelectSlider* selector = nullptr;
    test::EventRecorder<LevelTransitionStarted> transitions;
};

TEST_F(LevelSelectSliderTest, OpeningShowsTheSavedLevelWithoutReloadingIt) {
    Saved<LevelIndexSavable>()->SetValue(4);
    Open();
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(text->GetText(), "5");
    EXPECT_EQ(transitions.Count(), 0u);
    EXPECT_EQ(LevelIndex(), 4);

    // Opened again after the level index moved on elsewhere: still only shown.
    root->SetActive(false);
    // The panel is inactive during this change, so the slider can catch up only when it is opened
    // again. The recorder's count runs on through the test, so 0 below covers both openings.
    Saved<LevelIndexSavable>()->SetValue(7);
    Open();
    EXPECT_EQ(slider->Value(), 8);
    EXPECT_EQ(text->GetText(), "8");
    EXPECT_EQ(transitions.Count(), 0u);
    EXPECT_EQ(LevelIndex(), 7);
}

// The level number equals the slider's authored value (level 1 on a fresh install), so opening the
// panel reports no change; the player's first move still selects the level.
TEST_F(LevelSelectSliderTest, ThePlayersFirstMoveSelectsTheLevel) {
    Open();
    EXPECT_EQ(text->GetText(), "1");
    slider->SetValue(3);
    EXPECT_EQ(text->GetText(), "3");
    EXPECT_EQ(LevelIndex(), 2);
    EXPECT_EQ(transitions.Count(), 1u);
    slider->SetValue(12);
    EXPECT_EQ(LevelIndex(), 11);
    EXPECT_EQ(transitions.Count(), 2u);
}

TEST_F(LevelSelectSliderTest, NumbersAreTruncatedAndNeverBelowTheFirstLevel) {
    // Whole numbers and a minimum of 1 would keep 3.7, 0.4 and 0 from reaching the selector, so
    // both limits are lifted first.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0);
    Open();
    struct Case {
        float value;
        const char* label;
        int index;
    };
    // 3.7 is cut to 3 and selects index 2. 0.4 is cut to 0, which would give index -1, but the
    // index is held at 0 while the label still reads 0.
    for (const Case& c : {Case{3.7f, "3", 2}, Case{1.0f, "1", 0}, Case{0.4f, "0", 0}, Case{0.0f, "0", 0}}) {
        SCOPED_TRACE(c.value);
        // Three of the cases expect index 0; starting each from 9 proves that the slider move
        // wrote it.
        Saved<LevelIndexSavable>()->SetValue(9);
        slider->SetValue(c.value);
        EXPECT_EQ(text->GetText(), c.label);
        EXPECT_EQ(LevelIndex(), c.index);
    }
}

}  // namespace
