/*
 * Checks the small buttons and labels around the menus: policy and terms links, settings, social
 * networks, the version label, rewarded currency and the data wipe. Links go to a launcher that
 * records them, so a test compares the list of opened addresses instead of leaving the game. The
 * other outcomes are read from event recorders, label texts and saved values. Components that need
 * several references are wired on an inactive object and then activated, since activation is when
 * they bind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/save/Prefs.h"
#include "game/ui/screens/AppVersionDisplay.h"
#include "game/ui/screens/ClearPrefsButton.h"
#include "game/ui/screens/GainCurrencyButton.h"
#include "game/ui/screens/PolicyButton.h"
#include "game/ui/screens/SettingsButton.h"
#include "game/ui/screens/SocialMediaButtons.h"
#include "game/ui/screens/TermsButton.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/ui/screens/MetaScreenWorld.h"
#include "tests/support/Restarted.h"

namespace {

// The caller owns the variable and must keep it while a component may read it, because the fields
// are given only a reference to it.
std::unique_ptr<StringVariable> Address(std::string value) {
    auto variable = std::make_unique<StringVariable>();
    variable->Value = std::move(value);
    return variable;
}

// Adds nothing to its base; it gives these tests their suite name and serves as the base of
// SocialMediaTest.
class LinksAndButtonsTest : public test::MetaScreenWorld {
protected:
};

TEST_F(LinksAndButtonsTest, PolicyAndTermsClickThenOpenOnlySafeLinks) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The one address that opens is an https link without spaces. An empty text, other schemes and
    // an https link containing a space are all refused.
    const std::vector<Case> cases = {
        {"https://splatstudio.example/privacy", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"https://splatstudio.example/a b", false},
        {"file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto address = Address(c.url);
        engine::Button& policy = MakeButton("Policy");
        test::SetField(*policy.GetSceneObject().AddComponent<PolicyButton>(), "policyUrl",
                       engine::Ref<StringVariable>(address.get()));
        engine::Button& terms = MakeButton("Terms");
        test::SetField(*terms.GetSceneObject().AddComponent<TermsButton>(), "termsUrl",
                       engine::Ref<StringVariable>(address.get()));
        launched.clear();
        // Clicks add up over the whole test, so the count is taken as a difference for each case.
        const int clicksBefore = Clicks();
        // No frame runs between adding the components and these presses, so the buttons must
        // respond without waiting for one.
        policy.Press();
        terms.Press();
        Step();
        // Both presses click even when the link is refused: the click belongs to the button, not
        // to the opening.
        EXPECT_EQ(Clicks() - clicksBefore, 2);
        // Both buttons share one address, so an accepted link is recorded twice.
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{c.url, c.url} : std::vector<std::string>{};
        EXPECT_EQ(launched, expected);
    }
}

TEST_F(LinksAndButtonsTest, TheSettingsButtonClicksAndAsksForTheSettings) {
    test::EventRecorder<SettingsPanelRequested> requests;
    engine::Button& button = MakeButton("Settings");
    button.GetSceneObject().AddComponent<SettingsButton>();
    button.Press();
    Step();
    EXPECT_EQ(requests.Count(), 1u);
    EXPECT_EQ(Clicks(), 1);
}

class SocialMediaTest : public LinksAndButtonsTest {
protected:
    void SetUp() override {
        LinksAndButtonsTest::SetUp();
        social = GetScene().CreateObject("Social").AddComponent<SocialMediaButtons>();
        Step();
    }
    SocialMediaButtons* social = nullptr;
};

TEST_F(SocialMediaTest, TheWebPageOpensASecondLaterOnlyWhenNoAppTookOver) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and reach the
        // device through static calls.
        void (*duringTheWait)();
        bool webOpens;
    };
    const std::vector<Case> cases = {
        {"no app answered", [] {}, true},
        {"the app took the focus", [] { engine::Device::NotifyFocus(false); }, false},
        {"the game went to the background", [] { engine::Device::NotifyPause(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launched.clear();
        social->Open("https://instagram.example/app", "https://instagram.example/splatduel");
        // The app link goes out during Open() itself; the second of waiting applies to the web
        // page alone.
        EXPECT_EQ(launched, std::vector<std::string>{"https://instagram.example/app"});
        // A few frames pass first, so the focus or pause change arrives in the middle of the wait
        // and not together with the opening.
        Step(3);
        c.duringTheWait();
        StepSeconds(0.9f);
        EXPECT_EQ(launched.size(), 1u) << "nothing more before the second is over";
        StepSeconds(0.2f);
        EXPECT_EQ(launched.size(), c.webOpens ? 2u : 1u);
        // Focus and pause are global to the device, so they are restored here. Otherwise the next
        // case would begin with the game still in the background.
        engine::Device::NotifyFocus(true);
        engine::Device::NotifyPause(false);
        EXPECT_FALSE(social->IsPaused());
    }
}

TEST_F(SocialMediaTest, AnAppLinkThePlatformRefusesFallsBackToTheWebAtOnce) {
    // The recording launcher accepts whatever it is given. The missing app link therefore shows
    // that it was turned down before reaching the launcher.
    social->Open("twitter://user?screen_name=splatduel", "https://twitter.example/splatduel");
    EXPECT_EQ(launched, std::vector<std::string>{"https://twitter.example/splatduel"});
    // Runs past the one-second wait to show that the immediate fallback leaves no delayed opening
    // behind.
    StepSeconds(1.5f);
    EXPECT_EQ(launched.size(), 1u) << "the web page opens once";
}

TEST_F(SocialMediaTest, EachButtonOpensItsOwnNetworkAppFirst) {
    engine::SceneObject& wired = GetScene().CreateObject("Wired");
    // Kept inactive until all nine fields are set, because the buttons are bound on activation.
    wired.SetActive(false);
    auto* buttons = wired.AddComponent<SocialMediaButtons>();
    // Holds the variables through pointers, so growing the vector does not move them and
    // references taken earlier stay valid.
    std::vector<std::unique_ptr<StringVariable>> addresses;
    std::vector<engine::Button*> pressed;
    // Field names are built from the network name: "twitter" gives twitterButton, twitterUrl and
    // twitterAppUrl. Renaming a field of the component means changing this loop.
    for (std::string network : {"twitter", "facebook", "instagram"}) {
        pressed.push_back(&MakeButton(network));
        test::SetField(*buttons, network + "Button", engine::Ref<engine::Button>(pressed.back()));
        addresses.push_back(Address("https://" + network + ".example/web"));
        test::SetField(*buttons, network + "Url", engine::Ref<StringVariable>(addresses.back().get()));
        addresses.push_back(Address("https://" + network + ".example/app"));
        test::SetField(*buttons, network + "AppUrl", engine::Ref<StringVariable>(addresses.back().get()));
    }
    wired.SetActive(true);  // binds the buttons
    for (engine::Button* button : pressed) button->Press();
    EXPECT_EQ(launched,
              (std::vector<std::string>{"https://twitter.example/app", "https://facebook.example/app",
                                        "https://instagram.example/app"}));
    StepSeconds(1.1f);
    // Three app links at once plus three web pages after a second make 6. The waits run side by
    // side, so a later press does not cancel an earlier one.
    EXPECT_EQ(launched.size(), 6u);
    EXPECT_EQ(launched.back(), "https://instagram.example/web");
}

TEST_F(LinksAndButtonsTest, TheVersionLabelShowsTheAppVersionInTheLocalizedFormat) {
    LocalizationManager::SetTableSource([] {
        // A tab-separated table with a header row and one entry, whose {0} is the place for the
        // version.
        return std::vector<TextAsset>{{"Texts", "Key\tEnglish\nAppVersionFormat\tVersion {0}\n"}};
    });
    engine::SceneObject& label = GetScene().CreateObject("Version");
    label.SetActive(false);
    // The label's initial text is the key to look up, so it has to be there before
    // AppVersionDisplay is activated.
    label.AddComponent<engine::Text>()->SetText("AppVersionFormat");
    label.AddComponent<AppVersionDisplay>();
    label.SetActive(true);
    EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(), "Version " + engine::AppInfo::Version());
}

class GainCurrencyTest : public test::MetaScreenWorld {
protected:
    void SetUp() override {
        MetaScreenWorld::SetUp();
        gain = std::make_unique<IntVariable>();
        gain->Value = 50;
        label = GetScene().CreateObject("Label").AddComponent<engine::Text>();
        label->SetText("+{0}");
        engine::SceneObject& object = GetScene().CreateObject("GainCurrency");
        // Inactive while it is wired, so the gain and the label are known at the first activation,
        // which turns "+{0}" into "+50".
        object.SetActive(false);
        button = object.AddComponent<engine::Button>();
        auto* component = object.AddComponent<GainCurrencyButton>();
        test::SetField(*component, "currencyGain", engine::Ref<IntVariable>(gain.get()));
        test::SetField(*component, "currencyGainLabel", engine::Ref<engine::Text>(label));
        object.SetActive(true);
        Step();
    }
    static int Currency() { return Saved<CurrencySavable>()->Value(); }

    std::unique_ptr<IntVariable> gain;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    test::EventRecorder<AdRequested> requests;
    test::EventRecorder<AdLureShown> lures;
};

// The second press comes before any answer to the first, and both must produce a request: a
// pending ad does not block the button.
TEST_F(GainCurrencyTest, EveryClickAsksForARewardedAdThatIgnoresNoAds) {
    EXPECT_EQ(label->GetText(), "+50");
    button->Press();
    button->Press();
    Step();
    ASSERT_EQ(requests.Count(), 2u);
    EXPECT_EQ(requests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(requests.Last().SourceId, "GainCurrency");
    EXPECT_TRUE(requests.Last().IgnoreNoAds);
}

// Every watched result with this button's source pays 50, so two pay 100. A skip neither pays nor
// takes back what a watch paid, in either order.
TEST_F(GainCurrencyTest, OnlyItsOwnWatchedAdsPay) {
    struct Case {
        const char* what;
        std::vector<std::pair<AdResult, const char*>> results;
        int paid;
    };
    const std::vector<Case> cases = {
        {"watched", {{AdResult::Watched, "GainCurrency"}}, 50},
        {"watched then skipped",
         {{AdResult::Watched, "GainCurrency"}, {AdResult::Skipped, "GainCurrency"}},
         50},
        {"skipped then watched",
         {{AdResult::Skipped, "GainCurrency"}, {AdResult::Watched, "GainCurrency"}},
         50},
        {"skipped", {{AdResult::Skipped, "GainCurrency"}}, 0},
        {"not ready", {{AdResult::NotReady, "GainCurrency"}}, 0},
        {"offline", {{AdResult::NoConnection, "GainCurrency"}}, 0},
        {"another placement's ad",
         {{AdResult::Watched, "MultiplyCurrency"},
          {AdResult::Watched, "Revive"},
          {AdResult::Watched, "Reward"}},
         0},
        {"two watched ads", {{AdResult::Watched, "GainCurrency"}, {AdResult::Watched, "GainCurrency"}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The balance carries over from case to case, so only the difference is compared.
        const int before = Currency();
        for (const auto& [result, source] : c.results) AdFinished(AdType::Rewarded, result, source).Invoke();
        Step();
        EXPECT_EQ(Currency() - before, c.paid);
    }
}

TEST_F(GainCurrencyTest, TheLureCountsFromTheSecondTimeTheButtonAppears) {
    // The fixture has already activated the button once, and that first appearance must not be
    // counted as a lure.
    EXPECT_EQ(lures.Count(), 0u);
    button->GetSceneObject().SetActive(false);
    button->GetSceneObject().SetActive(true);
    Step();
    ASSERT_EQ(lures.Count(), 1u);
    EXPECT_EQ(lures.Last().SourceId, "GainCurrency");
}

// A label without {0} has nowhere to put the amount, so activation must leave the text as it was.
TEST_F(GainCurrencyTest, ALabelWithoutAPlaceholderKeepsItsText) {
    engine::Text* plain = GetScene().CreateObject("Plain").AddComponent<engine::Text>();
    plain->SetText("Free coins");
    engine::SceneObject& object = GetScene().CreateObject("Other");
    object.SetActive(false);
    object.AddComponent<engine::Button>();
    auto* component = object.AddComponent<GainCurrencyButton>();
    test::SetField(*component, "currencyGain", engine::Ref<IntVariable>(gain.get()));
    test::SetField(*component, "currencyGainLabel", engine::Ref<engine::Text>(plain));
    object.SetActive(true);
    EXPECT_EQ(plain->GetText(), "Free coins");
}

TEST_F(LinksAndButtonsTest, ClearingTheDataEmptiesTheStoreFileAndReloadsTheScene) {
    // Fills three separate places, the game state, the settings and a bare preference key, so the
    // wipe is checked for each of them.
    Saved<LevelIndexSavable>()->SetValue(5);
    Setting<DeveloperModeSavable>()->SetValue(true);
    Prefs::SetInt("Rated", 1);
    // Written out first, so the store's file has something to lose.
    Prefs::Save();
    engine::Button& button = MakeButton("ClearData");
    button.GetSceneObject().AddComponent<ClearPrefsButton>();
    int builds = 0;
    // Counts rebuilds and creates nothing. It takes `builds` by reference, so that variable has to
    // outlive the reload in the step below.
    GetScene().SetBuilder([&builds](engine::Scene&) { ++builds; });
    button.Press();
    Step();
    EXPECT_EQ(builds, 1) << "the scene is built again, as on a fresh start";
    // What the file holds after the wipe, read by a store opened afresh.
    test::Restarted([this] {
        // After the wipe the key is gone, and the savables read 0 and false where 5 and true had
        // been set.
        EXPECT_FALSE(Prefs::HasKey("Rated"));
        EXPECT_EQ(Saved<LevelIndexSavable>()->Value(), 0);
        EXPECT_FALSE(Setting<DeveloperModeSavable>()->Value());
    });
}

}  // namespace
