/*
 * Drives the settings, policy, currency and developer panels through interface events and button
 * presses, then checks which contents are active, what was saved and how many clicks were counted.
 * Make and Launch build the panels on demand from the test bodies, because saved values must be
 * written before a panel is built if it is to start from them. After an event, the tests step 0.4
 * seconds or more where a show or hide animation has to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/AppInfo.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/screens/CurrencyPanel.h"
#include "game/ui/screens/DeveloperPanel.h"
#include "game/ui/screens/PolicyPanel.h"
#include "game/ui/screens/SettingsPanel.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/game/ui/screens/PanelBuilder.h"

namespace {

class SettingsPanelTest : public test::MetaScreenWorld {
protected:
    SettingsPanel& Make() {
        // The toggles are added under the names of the panel's fields, and before Open, so the
        // panel finds them when it starts.
        test::PanelBuilder<SettingsPanel> build(GetScene(), "Settings");
        music = &build.Toggle("musicSettingToggle");
        audio = &build.Toggle("audioSettingToggle");
        vibrations = &build.Toggle("vibrationsSettingToggle");
        content = &build.Content();
        SettingsPanel& panel = build.Open();
        Step();
        return panel;
    }
    // Looks at the active flag alone, which stays set while the panel fades out; step past the
    // animation before expecting false.
    bool Shown() const { return content->GetSceneObject().ActiveSelf(); }

    engine::Toggle *music = nullptr, *audio = nullptr, *vibrations = nullptr;
    engine::CanvasGroup* content = nullptr;
};

TEST_F(SettingsPanelTest, TogglesStartInTheSavedStateAndSaveEveryFlipWithAClick) {
    // Written before Make so that the panel loads them. The audio setting is left alone, and the
    // check below expects it to be on by default.
    Setting<MusicSettingSavable>()->SetValue(false);
    Setting<VibrationsSettingSavable>()->SetValue(false);
    Make();
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(audio->IsOn());
    EXPECT_FALSE(vibrations->IsOn());
    EXPECT_EQ(Clicks(), 0) << "loading the saved state is silent";
    struct Flip {
        engine::Toggle* toggle;
        bool on;
    };
    // Each entry differs from the toggle's state at that moment: music off to on, audio on to off,
    // vibrations off to on, music on to off. That makes four real changes and four clicks, and
    // music ends where it began, off.
    for (const Flip& f : {Flip{music, true}, Flip{audio, false}, Flip{vibrations, true}, Flip{music, false}})
        f.toggle->SetIsOn(f.on);
    Step();
    EXPECT_FALSE(Setting<MusicSettingSavable>()->Value());
    EXPECT_FALSE(Setting<AudioSettingSavable>()->Value());
    EXPECT_TRUE(Setting<VibrationsSettingSavable>()->Value());
    EXPECT_EQ(Clicks(), 4);
    EXPECT_EQ(engine::AppInfo::TargetFrameRate(), 60);
}

TEST_F(SettingsPanelTest, ShownOnRequestHiddenOnTheWayHomeAndEveryBackClickSounds) {
    Make();
    BackToHomeRequested().Invoke();  // while hidden: still the back click's sound
    StepSeconds(0.4f);
    EXPECT_EQ(Clicks(), 1);
    SettingsPanelRequested().Invoke();
    StepSeconds(0.4f);
    EXPECT_TRUE(Shown());
    BackToHomeRequested().Invoke();
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown());
    // One click from the back event while hidden and one from this one; the request that showed
    // the panel added none.
    EXPECT_EQ(Clicks(), 2);
}

class PolicyAndCurrencyTest : public test::MetaScreenWorld {
protected:
    // Builds both panels and runs one frame. Saved consent must be set before this call, since it
    // decides which of the two starts visible.
    void Launch() {
        test::PanelBuilder<PolicyPanel> policyBuild(GetScene(), "Policy");
        accept = &policyBuild.Button("acceptButton");
        policyContent = &policyBuild.Content();
        policyBuild.Open();
        test::PanelBuilder<CurrencyPanel> currencyBuild(GetScene(), "Currency");
        currencyContent = &currencyBuild.Content();
        currencyBuild.Open();
        Step();
    }
    static bool Shown(engine::CanvasGroup* content) { return content->GetSceneObject().ActiveSelf(); }

    engine::Button* accept = nullptr;
    engine::CanvasGroup *policyContent = nullptr, *currencyContent = nullptr;
    test::EventRecorder<PolicyAccepted> accepted;
};

TEST_F(PolicyAndCurrencyTest, AFreshInstallAsksForConsentFirstAndTheCurrencyWaitsForIt) {
    Launch();
    EXPECT_TRUE(Shown(policyContent)) << "shown at once, without animation";
    EXPECT_EQ(policyContent->Alpha(), 1);
    EXPECT_FALSE(Shown(currencyContent));
    // Showing the policy counts as one click and accepting it as the second. With consent already
    // saved, the last launch test expects 0.
    EXPECT_EQ(Clicks(), 1);
    accept->Press();
    EXPECT_TRUE(Saved<PolicyAcceptedSavable>()->Value());
    EXPECT_EQ(accepted.Count(), 1u);
    EXPECT_EQ(Clicks(), 2);
    // The currency appears within one frame, while the policy needs its closing animation, so for
    // a moment both are active.
    Step();
    EXPECT_TRUE(Shown(currencyContent));
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(policyContent));
}

TEST_F(PolicyAndCurrencyTest, AConsentGivenElsewhereClosesThePolicyToo) {
    Launch();
    // Leaves the same trace as the accept button: the value is saved first, then the event is
    // raised.
    Saved<PolicyAcceptedSavable>()->SetValue(true);
    PolicyAccepted().Invoke();
    // Checked without a step in between, so the panel must stop blocking inside the event handler
    // and not at the end of its fade.
    EXPECT_FALSE(policyContent->BlocksRaycasts()) << "lets the pointer through to the home screen at once";
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(policyContent));
    EXPECT_TRUE(Shown(currencyContent));
}

TEST_F(PolicyAndCurrencyTest, OnceAcceptedThePolicyNeverShowsAgainAndTheCurrencyIsThereAtLaunch) {
    Saved<PolicyAcceptedSavable>()->SetValue(true);
    Launch();
    EXPECT_FALSE(Shown(policyContent));
    EXPECT_TRUE(Shown(currencyContent));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(accepted.Count(), 0u);
    // Nothing hides the currency again.
    LevelStarted(0, 3, 0.2f).Invoke();
    BackToHomeRequested().Invoke();
    StepSeconds(0.5f);
    EXPECT_TRUE(Shown(currencyContent));
}

TEST_F(PolicyAndCurrencyTest, TheDeveloperPanelShowsOnRequestAndHidesOnTheWayHome) {
    test::PanelBuilder<DeveloperPanel> build(GetScene(), "Developer");
    engine::CanvasGroup& content = build.Content();
    build.Open();
    Step();
    EXPECT_FALSE(content.GetSceneObject().ActiveSelf());
    DeveloperPanelRequested().Invoke();
    StepSeconds(0.4f);
    EXPECT_TRUE(content.GetSceneObject().ActiveSelf());
    BackToHomeRequested().Invoke();
    StepSeconds(0.4f);
    EXPECT_FALSE(content.GetSceneObject().ActiveSelf());
}

}  // namespace
