/*
 * Checks the components that pass game events on to outside SDKs, by comparing the calls that each
 * local SDK recorded. Lists of calls are mostly compared whole, so an extra call or a changed
 * order fails too. Keys, platform and editor flag decide whether an SDK starts, and they are read
 * when the component starts up. A test therefore sets them before it calls Add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Platform.h"
#include "game/foundation/events/Events.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/services/analytics/AppsFlyerManager.h"
#include "game/services/analytics/BriskoManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/services/analytics/FlurryAnalytics.h"
#include "game/services/analytics/GA.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/services/analytics/AnalyticsWorld.h"

namespace {

using engine::Platform;
using engine::RuntimePlatform;
using sdk::SdkCall;
using Calls = std::vector<SdkCall>;

class ReportersTest : public test::AnalyticsWorld {
protected:
    void TearDown() override {
        // Platform settings are static and outlive the fixture; left alone, the next test would
        // run as a phone or in the editor.
        Platform::SetEditor(false);
        Platform::SetRunning(RuntimePlatform::Desktop);
        AnalyticsWorld::TearDown();
    }
    /// A key store with the analytics key `flurryAndroid` for Android and the attribution keys.
    void Keys(const std::string& flurryAndroid, const std::string& devKey, const std::string& appId) {
        MobileKeyPair flurry;
        // Only the Android half of the pair is filled, so on other platforms the analytics key is
        // missing.
        flurry.androidKey.SetValue(flurryAndroid);
        UniversalKey appsFlyer, appStore;
        appsFlyer.key.SetValue(devKey);
        appStore.key.SetValue(appId);
        test::SetField(keys, "flurry", flurry);
        test::SetField(keys, "appsFlyer", appsFlyer);
        test::SetField(keys, "appStoreAppId", appStore);
        // Comes last and also resets the key store singleton, so a test may call Keys again and
        // have the new values found.
        Provide({&keys});
    }
    template <class C>
    C& Add() {
        return *GetScene().CreateObject("Reporter").AddComponent<C>();
    }
    // A member and not a local of Keys, because Provide passes on just a pointer to it.
    KeyManager keys;
};

TEST_F(ReportersTest, ThePublisherHearsStartsAndRealEndsWithTheSavedLevelIndex) {
    Add<BriskoManager>();
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    LevelStartRequested(4).Invoke();
    LevelFinished(4, LevelResult::Completed, 130).Invoke();
    LevelFinished(4, LevelResult::Failed, 0).Invoke();
    // Leaving a level does not count as a real end, so of the three finishes two are reported and
    // this score of 55 appears nowhere.
    LevelFinished(4, LevelResult::Exited, 55).Invoke();
    EXPECT_EQ(brisko->Calls(), (Calls{{"ReportGameStarted", {"4"}},
                                      {"ReportGameFinished", {"true", "130", "4", "0"}},
                                      {"ReportGameFinished", {"false", "0", "4", "0"}}}));
}

TEST_F(ReportersTest, WithoutAnAnalyticsKeyEventsAreDropped) {
    Keys("", "", "");
    Platform::SetRunning(RuntimePlatform::Android);
    auto& flurry = Add<FlurryAnalytics>();
    // The component exists but has no key, so the event must be dropped quietly: no session is
    // started and nothing is logged.
    AnalyticsEventInvoked("ReviveUsed", {}).Invoke();
    EXPECT_FALSE(flurry.IsInitialized());
    EXPECT_TRUE(analytics->Calls().empty());
}

TEST_F(ReportersTest, TheAnalyticsSdkStartsWithThePlatformsKeyAndGetsEveryEvent) {
    Keys("flurry-android", "", "");
    Platform::SetRunning(RuntimePlatform::Android);
    auto& flurry = Add<FlurryAnalytics>();
    // No frame is stepped between Add and this event, so the SDK must already be started by the
    // time Add returns.
    AnalyticsEventInvoked("LevelStarted", {{"LevelIndex", "0"}, {"Name", std::nullopt}}).Invoke();
    EXPECT_TRUE(flurry.IsInitialized());
    // The order matters here: the version name is set before the session starts, and the event is
    // logged after it.
    EXPECT_EQ(analytics->Calls(),
              (Calls{{"SetVersionName", {engine::AppInfo::Version()}},
                     {"StartSession", {"true", "true", "Verbose", "true", "true", "flurry-android"}},
                     {"LogEvent", {"LevelStarted"}}}));
    ASSERT_EQ(analytics->LoggedEvents().size(), 1u);
    // A parameter without text is passed on as nullopt, neither dropped nor turned into an empty
    // string.
    EXPECT_EQ(analytics->LoggedEvents()[0].second,
              (sdk::analytics::EventParameters{{"LevelIndex", "0"}, {"Name", std::nullopt}}));
}

TEST_F(ReportersTest, OnDesktopTheMobileAnalyticsKeyIsNotUsed) {
    Keys("flurry-android", "", "");
    // The key store does hold a key, but for Android; on desktop it must not be picked up.
    EXPECT_FALSE(Add<FlurryAnalytics>().IsInitialized());
}

TEST_F(ReportersTest, TheAttributionSdkStartsOnlyWithItsKeysAndOutsideTheEditor) {
    // Android needs the developer key alone and passes an empty app id even when one is stored.
    // iOS needs both, so an empty app id means no call at all. In the editor nothing starts, even
    // with full keys.
    struct Case {
        const char* what;
        RuntimePlatform platform;
        bool editor;
        const char* devKey;
        const char* appId;
        Calls calls;
    } cases[] = {
        {"android", RuntimePlatform::Android, false, "dev", "id1", {{"Init", {"dev", ""}}, {"Start", {}}}},
        {"ios", RuntimePlatform::IOS, false, "dev", "id1", {{"Init", {"dev", "id1"}}, {"Start", {}}}},
        {"ios without app id", RuntimePlatform::IOS, false, "dev", "", {}},
        {"no developer key", RuntimePlatform::Android, false, "", "id1", {}},
        {"editor", RuntimePlatform::Android, true, "dev", "id1", {}},
    };
    for (const Case& c : cases) {
        // A new SDK for each row, installed before the manager is made, so the recorded calls
        // belong to that row alone.
        attribution = std::make_shared<sdk::attribution::LocalAttributionSdk>();
        sdk::attribution::AttributionSdk::SetInstance(attribution);
        Keys("", c.devKey, c.appId);
        Platform::SetRunning(c.platform);
        Platform::SetEditor(c.editor);
        auto& manager = Add<AppsFlyerManager>();
        // The SDK is started in the manager's first frame, so without this step the call list
        // would not be complete.
        Step();
        EXPECT_EQ(attribution->Calls(), c.calls) << c.what;
        GetScene().DestroyImmediate(manager.GetSceneObject());
    }
}

TEST_F(ReportersTest, ConversionDataArrivesSomeFramesLaterAndIsLoggedAndParsed) {
    Keys("", "dev", "");
    Platform::SetRunning(RuntimePlatform::Android);
    Add<AppsFlyerManager>();
    Step();  // Start: the SDK starts
    ASSERT_EQ(attribution->Calls().size(), 2u);
    // The frame that started the SDK does not count towards the delay. One frame short of it there
    // are still just Init and Start; the following Step brings the delivery.
    Step(sdk::attribution::LocalAttributionSdk::DeliveryDelayFrames - 1);
    EXPECT_EQ(attribution->Calls().size(), 2u) << "delivered too early";
    Step();
    ASSERT_EQ(attribution->Calls().size(), 4u);
    EXPECT_EQ(attribution->Calls()[2].operation, "Log");
    EXPECT_EQ(attribution->Calls()[2].arguments.at(0), "onConversionDataSuccess");
    EXPECT_EQ(attribution->Calls()[3].operation, "CallbackStringToDictionary");
    // The text the manager handed over is parsed once more, to show that it was the complete
    // conversion data.
    EXPECT_EQ(
        attribution->CallbackStringToDictionary(attribution->Calls()[3].arguments.at(0)).at("af_status"),
        "Organic");

    // Emptied so that the comparison below covers nothing but the calls caused by the link.
    attribution->ClearCalls();
    attribution->OpenFromLink(R"({"link":"splatduel://hat"})");
    Step();
    EXPECT_EQ(attribution->Calls(),
              (Calls{{"Log", {"onAppOpenAttribution", R"({"link":"splatduel://hat"})"}},
                     {"CallbackStringToDictionary", {R"({"link":"splatduel://hat"})"}}}));
}

TEST_F(ReportersTest, AFailureIsOnlyLoggedAndAListenerThatIsGoneHearsNothing) {
    Keys("", "dev", "");
    Platform::SetRunning(RuntimePlatform::Android);
    attribution->FailConversionData("no network");
    Add<AppsFlyerManager>();
    // One frame to start the SDK, then the full delivery delay.
    Step(1 + sdk::attribution::LocalAttributionSdk::DeliveryDelayFrames);
    // The log entry is the last call, so no attempt is made to parse the error text.
    EXPECT_EQ(attribution->Calls().back(), (SdkCall{"Log", {"onConversionDataFail", "no network"}}));

    // The first manager is still in the scene, so the second part uses its own SDK to keep the
    // calls apart.
    auto other = std::make_shared<sdk::attribution::LocalAttributionSdk>();
    sdk::attribution::AttributionSdk::SetInstance(other);
    auto& manager = Add<AppsFlyerManager>();
    Step();
    // Destroyed after the SDK has started but before the data is due, so the delivery finds its
    // listener gone.
    GetScene().DestroyImmediate(manager.GetSceneObject());
    // One frame more than the delay, so a delivery that still reached the manager would show up as
    // a Log call.
    Step(sdk::attribution::LocalAttributionSdk::DeliveryDelayFrames + 1);
    EXPECT_EQ(other->Calls(), (Calls{{"Init", {"dev", ""}}, {"Start", {}}}));
}

TEST_F(ReportersTest, TheSocialSdkIsStartedOnceThenEachLaunchIsAnActivation) {
    Add<FacebookManager>();
    // The first component starts the SDK; this one finds it started and reports an activation
    // instead. The third, added in the editor, makes no call, which leaves two calls in all.
    Add<FacebookManager>();
    Platform::SetEditor(true);
    Add<FacebookManager>();
    EXPECT_EQ(social->Calls(), (Calls{{"Init", {}}, {"ActivateApp", {}}}));
}

TEST_F(ReportersTest, TheAdImpressionHooksNeverCallBack) {
    int calls = 0;
    auto count = [&](const std::string&) { ++calls; };
    GAAequusIntegration::ListenForImpressions(count);
    GAFyberIntegration::ListenForImpressions(count);
    GAHyperBidIntegration::ListenForImpressions(count);
    GAIronSourceIntegration::ListenForImpressions(count);
    GAMopubIntegration::ListenForImpressions(count);
    GATopOnIntegration::ListenForImpressions(count);
    // Gives the hooks some frames in which a delayed callback could arrive; the count has to stay
    // 0 even then.
    Step(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
