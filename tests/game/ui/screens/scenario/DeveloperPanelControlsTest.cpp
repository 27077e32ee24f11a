/*
 * Presses the developer panel's controls in the duel scene and checks their effect outside the
 * panel: the stats overlay, the language, the post-processing editor, the fake-ads setting and the
 * mediation debugger. SetUp opens the panel through its request event; Part resolves a short path
 * below the panel's body, and Press presses the button there and runs a frame. Language, settings,
 * the live post-processing feature and the current mediation are reached through static calls, so
 * a test that replaces one has to mind its lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ScriptableRendererFeature.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/diagnostics/StatsOverlay.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/localization/PseudoLocale.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/rendering/EditValues.h"
#include "game/rendering/PostProcessMox.h"
#include "game/services/ads/AdMediation.h"
#include "tests/game/scenario/DuelWorld.h"
#include "tests/game/services/ads/AdsWorld.h"

namespace {

// Part puts this in front of a control's path, so "StatsOverlay/Face" is looked up as
// "Developer/Content/SafeArea/Card/Body/StatsOverlay/Face". The trailing slash is needed because
// the two are simply joined.
const std::string kBody = "Developer/Content/SafeArea/Card/Body/";

// The developer panel's controls as the real duel scene builds them, pressed the way a tap presses them.
class DeveloperPanelControlsTest : public test::DuelWorld {
protected:
    void SetUp() override {
        DuelWorld::SetUp();
        // One frame runs before the request, and half a second after it lets the panel finish
        // opening before a control is pressed.
        Step();
        DeveloperPanelRequested().Invoke();
        StepSeconds(0.5f);
    }
    engine::SceneObject& Part(const std::string& path) {
        engine::SceneObject* object = GetScene().Find(kBody + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    void Press(const std::string& control) {
        auto* button = Part(control).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << control;
        button->Press();
        Step();
    }
    // Searched anew on each call, since a press adds or removes the overlay; null means that none
    // is there.
    StatsOverlay* Overlay() { return GetScene().FindObjectOfType<StatsOverlay>(); }
};

TEST_F(DeveloperPanelControlsTest, StatsOverlayShowsThenHidesTheOverlay) {
    ASSERT_EQ(Overlay(), nullptr);
    Press("StatsOverlay/Face");
    EXPECT_NE(Overlay(), nullptr);
    Press("StatsOverlay/Face");
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(DeveloperPanelControlsTest, PseudoLocaleSwitchesToThePseudoLanguageAndBackToTheFirst) {
    // Index 1 makes the return visible: switching back goes to the language at index 0, not to the
    // one chosen before.
    LocalizationManager::SetLanguage(1);  // a language other than the first was chosen before
    Press("PseudoLocale/Face");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), PseudoLocale::LanguageName);
    Press("PseudoLocale/Face");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), LocalizationManager::GetSupportedLanguages().at(0));
    Press("PseudoLocale/Face");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), PseudoLocale::LanguageName);
}

TEST_F(DeveloperPanelControlsTest, EditPostProcessingStartsFromTheFeaturesValuesThenTurnsOff) {
    // Passing true includes disabled components; the editor starts out disabled, as the next
    // assertions require.
    auto* editor = GetScene().FindObjectOfType<EditValues>(true);
    ASSERT_NE(editor, nullptr) << "the duel scene carries a disabled editor";
    ASSERT_FALSE(editor->Enabled());
    // Declared outside the `if` because it may become the live instance, which is used until the
    // end of the test.
    PostProcessMox feature;
    if (!PostProcessMox::Instance()) {  // a headless world has no pipeline: this feature takes the role
        engine::ScriptableRenderer renderer;
        engine::RenderingData data;
        feature.AddRenderPasses(renderer, data);
    }
    PostProcessMox* live = PostProcessMox::Instance();
    ASSERT_NE(live, nullptr);
    // The two values differ so that the direction of the copy shows. Opening must bring 2.5 into
    // the editor; a copy the other way would leave 0 in the live settings.
    live->settings.BloomAmount = 2.5f;
    editor->BloomAmount = 0;

    Press("EditPostProcessing/Face");
    EXPECT_TRUE(editor->Enabled());
    EXPECT_FLOAT_EQ(editor->BloomAmount, 2.5f) << "opening the editor keeps the picture";
    EXPECT_FLOAT_EQ(live->settings.BloomAmount, 2.5f);

    Press("EditPostProcessing/Face");
    EXPECT_FALSE(editor->Enabled());
}

TEST_F(DeveloperPanelControlsTest, TheNestedAdControlsStoreFakeAdsAndOpenTheDebugger) {
    auto* fakeAds = Part("AdsDeveloperControls/FakeAds").GetComponent<engine::Toggle>();
    ASSERT_NE(fakeAds, nullptr);
    auto fakeAdsOn = [] { return GameSettings::Default().Get<FakeAdsSavable>()->Value(); };
    // The test flips away from whatever is stored and then back, so it holds for either starting
    // value and leaves the setting as it found it.
    const bool before = fakeAdsOn();
    fakeAds->SetIsOn(!before);
    EXPECT_EQ(fakeAdsOn(), !before);
    fakeAds->SetIsOn(before);
    EXPECT_EQ(fakeAdsOn(), before);

    test::RecordingMediation mediation;
    AdMediation* previous = AdMediation::Current();
    AdMediation::SetCurrent(&mediation);
    Press("AdsDeveloperControls/MediationDebugger");
    // Put back before `mediation` goes out of scope, or the static pointer would dangle. An
    // assertion failing inside Press returns only from Press, so this line is still reached.
    AdMediation::SetCurrent(previous);
    EXPECT_EQ(mediation.calls, std::vector<std::string>{"ShowMediationDebugger"});
}

}  // namespace
