// The ad screens and buttons as the shipped templates build them: the fake ad panel and its buttons,
// the ad messages' flash, the fake-ads switch, no-ads, restore and the debugger button.
#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/GameTypes.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "tests/game/services/ads/AdsWorld.h"

namespace {

using Ads = std::vector<std::string>;

// Runs each screen as an instance of its JSON template and drives it by paths into the object
// tree. The real ad service is not spawned here, so the entries in the ads log come from the fake
// panel or from events a test raises itself.
class AdScreensTest : public test::AdsWorld {
protected:
    // Runs once before the first test of the suite. The engine and game types have to be known
    // before a template that uses them is loaded.
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    engine::SceneObject& Make(const std::string& name) {
        std::string whyNot;
        auto* t = engine::AssetDatabase::Load<engine::Template>("templates/UI/" + name + ".json", &whyNot);
        EXPECT_NE(t, nullptr) << whyNot;
        engine::SceneObject* copy = engine::Instantiate(*t, GetScene());
        Step(1);  // panels hide before their first frame
        return *copy;
    }
    engine::SceneObject& Part(engine::SceneObject& root, const std::string& path) {
        engine::Transform* t = root.GetTransform().Find(path);  // active or not
        EXPECT_NE(t, nullptr) << path;
        return t->GetSceneObject();
    }
    // Calls Press on the Button component itself rather than sending a touch to a screen position,
    // so layout has no part in whether the click arrives.
    void Click(engine::SceneObject& root, const std::string& path) {
        Part(root, path).GetComponent<engine::Button>()->Press();
    }
    static void SetFakeAds(bool on) { GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on); }
};

TEST_F(AdScreensTest, TheFakePanelServesRequestsOnlyWhileTheSwitchIsOn) {
    engine::SceneObject& panel = Make("AdsFakePanel");
    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    StepSeconds(0.5f);
    // The switch has not been touched yet, so this relies on it being off in fresh saved state.
    // The panel must leave the request entirely alone, without even a finished event.
    EXPECT_TRUE(ads.empty());
    EXPECT_FALSE(Part(panel, "Content").ActiveSelf());

    // The panel already exists when the setting changes, so it has to consult the switch on each
    // request rather than once at creation.
    SetFakeAds(true);
    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    StepSeconds(0.5f);
    // Two requests were raised by now but only one start is logged: the one made while the switch
    // was off was dropped, not kept for later.
    EXPECT_EQ(ads, (Ads{"Started"}));
    EXPECT_TRUE(Part(panel, "Content").ActiveSelf());
    EXPECT_TRUE(Part(panel, "Content/SafeArea/Card/Rewarded").ActiveSelf());
    EXPECT_FALSE(Part(panel, "Content/SafeArea/Card/Interstitial").ActiveSelf());
    Click(panel, "Content/SafeArea/Card/Rewarded/Skipped");
    StepSeconds(0.5f);
    EXPECT_EQ(ads, (Ads{"Started", "Finished Rewarded Skipped Revive"}));
    EXPECT_FALSE(Part(panel, "Content").ActiveSelf());

    // The same panel instance serves a second request of the other type, so it must turn the
    // rewarded part off again as well as turn the interstitial part on.
    AdRequested(AdType::Interstitial, "LevelTransition", false).Invoke();
    StepSeconds(0.5f);
    EXPECT_TRUE(Part(panel, "Content/SafeArea/Card/Interstitial").ActiveSelf());
    EXPECT_FALSE(Part(panel, "Content/SafeArea/Card/Rewarded").ActiveSelf());
    Click(panel, "Content/SafeArea/Card/Interstitial/NotReady");
    EXPECT_EQ(ads.back(), "Finished Interstitial NotReady LevelTransition");
}

TEST_F(AdScreensTest, MessagesFlashTheReasonARewardedAdDidNotPlay) {
    // shows says whether the flash appears at all, which takes a rewarded ad that ended in
    // NoConnection or NotReady. noConnection picks which of the two messages is active and is read
    // only when shows is true.
    struct Case {
        const char* name;
        AdType type;
        AdResult result;
        bool shows, noConnection;
    } cases[] = {
        {"rewarded no connection", AdType::Rewarded, AdResult::NoConnection, true, true},
        {"rewarded not ready", AdType::Rewarded, AdResult::NotReady, true, false},
        {"rewarded watched", AdType::Rewarded, AdResult::Watched, false, false},
        {"rewarded skipped", AdType::Rewarded, AdResult::Skipped, false, false},
        {"interstitial no connection", AdType::Interstitial, AdResult::NoConnection, false, false},
        {"interstitial not ready", AdType::Interstitial, AdResult::NotReady, false, false},
    };
    engine::SceneObject& messages = Make("AdsMessages");
    for (const Case& c : cases) {
        // The finish is raised directly, with no request before it, so the messages depend on
        // nothing but the AdFinished event.
        AdFinished(c.type, c.result, "Revive").Invoke();
        StepSeconds(0.3f);
        ASSERT_EQ(Part(messages, "Content").ActiveSelf(), c.shows) << c.name;
        if (c.shows) {
            EXPECT_EQ(Part(messages, "Content/SafeArea/Box/NoConnection").ActiveSelf(), c.noConnection)
                << c.name;
            EXPECT_EQ(Part(messages, "Content/SafeArea/Box/NotReady").ActiveSelf(), !c.noConnection)
                << c.name;
        }
        // Together with the 0.3 s above, the flash has 1.5 s to vanish. One instance runs through
        // all six cases, so a flash left open would spoil the next case.
        StepSeconds(1.2f);
        EXPECT_FALSE(Part(messages, "Content").ActiveSelf()) << c.name << ": a flash hides itself";
    }
}

TEST_F(AdScreensTest, TheFakeAdsSwitchShowsAndStoresTheSetting) {
    // Set before the template is instantiated, so a toggle that is on proves it took its state
    // from the saved setting.
    SetFakeAds(true);
    engine::SceneObject& controls = Make("AdsDeveloperControls");
    auto* toggle = Part(controls, "FakeAds").GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    toggle->SetIsOn(false);
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    toggle->SetIsOn(true);
    EXPECT_TRUE(GameSettings::Default().Get<FakeAdsSavable>()->Value());

    // The whole call list is compared, so this also shows that flipping the toggle made no SDK
    // calls.
    Click(controls, "MediationDebugger");
    EXPECT_EQ(mediation.calls, (std::vector<std::string>{"ShowMediationDebugger"}));
}

TEST_F(AdScreensTest, NoAdsAsksForThePurchaseAndGoesAwayOnceActiveRestoreIsForIOSOnly) {
    int purchases = 0, restores = 0;
    auto purchase =
        EventHandler<NoAdsPurchaseRequested>::Bind(this, [&](const NoAdsPurchaseRequested&) { ++purchases; });
    auto restore =
        EventHandler<IAPRestoreRequested>::Bind(this, [&](const IAPRestoreRequested&) { ++restores; });
    NoAdsPurchaseRequested::AddListener(purchase);
    IAPRestoreRequested::AddListener(restore);

    // SetUp left the platform on Android, and this copy is built under it. The switch to iOS has
    // to come before the second copy is made for Restore to be active there.
    engine::SceneObject& android = Make("AdsPurchaseButtons");
    EXPECT_FALSE(Part(android, "Restore").ActiveSelf());
    engine::Platform::SetRunning(engine::RuntimePlatform::IOS);
    engine::SceneObject& ios = Make("AdsPurchaseButtons");
    ios.SetName("OnIOS");
    EXPECT_TRUE(Part(ios, "Restore").ActiveSelf());
    Click(ios, "Restore");
    Click(ios, "NoAds");
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(purchases, 1);
    NoAdsActivated().Invoke();
    EXPECT_FALSE(Part(ios, "NoAds").ActiveSelf());

    // Both handlers capture local counters by reference, so they must leave the bus before the
    // test returns. A fatal assertion added above would return early and skip these lines.
    NoAdsPurchaseRequested::RemoveListener(purchase);
    IAPRestoreRequested::RemoveListener(restore);
}

}  // namespace
