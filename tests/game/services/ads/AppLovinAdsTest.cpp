// The ad service over a recording SDK: start-up and consent calls, every way a request can finish, the
// callbacks after a shown ad, and the retry of failed loads.
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/services/ads/AppLovinAds.h"
#include "tests/game/services/ads/AdsWorld.h"

namespace {

using Calls = std::vector<std::string>;
using Ads = std::vector<std::string>;

class AppLovinAdsTest : public test::AdsWorld {
protected:
    // The order is fixed: spawning the service registers the callback that CompleteInitialization
    // fires. The other way round, the fake would find no callback and nothing would be preloaded.
    AppLovinAds& StartInitialized() {
        AppLovinAds& ads = Spawn<AppLovinAds>();
        mediation.CompleteInitialization();
        return ads;
    }
    // Tests check the result right after this without stepping a frame, so the service has to
    // answer within Invoke.
    static void Request(AdType type, const std::string& source, bool ignoreNoAds) {
        AdRequested(type, source, ignoreNoAds).Invoke();
    }
};

TEST_F(AppLovinAdsTest, StartUpSetsTheKeyGrantsConsentOnlyAfterThePolicyThenInitializes) {
    Spawn<AppLovinAds>();
    // The exact list shows that no consent call of any kind goes out while the policy has not been
    // accepted.
    EXPECT_EQ(mediation.calls, (Calls{"SetInitializedCallback", "SetSdkKey sdk-key", "Initialize"}));

    mediation.calls.clear();
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    // A second service next to the first, this time with the acceptance already saved. The three
    // consent calls must fall before Initialize, so that the SDK starts up knowing them.
    Spawn<AppLovinAds>("Ads2");
    EXPECT_EQ(mediation.calls, (Calls{"SetInitializedCallback", "SetSdkKey sdk-key", "HasUserConsent 1",
                                      "AgeRestricted 0", "DoNotSell 0", "Initialize"}));
}

TEST_F(AppLovinAdsTest, AcceptingThePolicyLaterGrantsConsentInOrder) {
    Spawn<AppLovinAds>();
    mediation.calls.clear();
    // The event alone must bring the three consent calls. Since the log was cleared after
    // start-up, a second Initialize would show up here as well.
    PolicyAccepted().Invoke();
    EXPECT_EQ(mediation.calls, (Calls{"HasUserConsent 1", "AgeRestricted 0", "DoNotSell 0"}));
}

TEST_F(AppLovinAdsTest, InitializationRegistersCallbacksAndPreloadsBothTypes) {
    StartInitialized();
    // For each type the callbacks are registered before the first load, so a load that ends at
    // once already has a handler to report to.
    EXPECT_EQ(mediation.calls,
              (Calls{"SetInitializedCallback", "SetSdkKey sdk-key", "Initialize", "SetInterstitialCallbacks",
                     "LoadInterstitial inter-unit", "SetRewardedCallbacks", "LoadRewardedAd reward-unit"}));
}

TEST_F(AppLovinAdsTest, WithoutAKeyOrInTheEditorTheSdkIsNeverTouchedAndRequestsAreWatched) {
    // The editor case keeps the full default keys, so the editor flag alone must be enough to keep
    // the service away from the SDK.
    struct Case {
        const char* name;
        test::AdKeys keys;
        bool editor;
    } cases[] = {{"no SDK key", {"", "inter-unit", "reward-unit"}, false}, {"editor", {}, true}};
    for (const Case& c : cases) {
        UseKeys(c.keys);
        engine::Platform::SetEditor(c.editor);
        mediation.calls.clear();
        ads.clear();
        AppLovinAds& service = Spawn<AppLovinAds>();
        // Both types finish as Watched at once, so whoever asked can carry on as if an ad had
        // played. No AdStarted is raised, which the exact list below confirms.
        Request(AdType::Rewarded, "Revive", true);
        Request(AdType::Interstitial, "LevelTransition", false);
        PolicyAccepted().Invoke();
        EXPECT_TRUE(mediation.calls.empty()) << c.name;
        EXPECT_EQ(ads,
                  (Ads{"Finished Rewarded Watched Revive", "Finished Interstitial Watched LevelTransition"}))
            << c.name;
        // Without this the service would still be listening in the next case, and each request
        // would be answered twice.
        GetScene().DestroyImmediate(service.GetSceneObject());
    }
}

// Every way a request that reaches the service can finish, with what the SDK was asked.
TEST_F(AppLovinAdsTest, EachRequestOutcome) {
    // The flags of a case are often set against each other, so that mixing them up shows:
    // "rewarded not ready" has the interstitial ready. "Not initialised, no-ads" fixes an order of
    // checks, as no-ads wins with Watched although the missing start-up alone would give
    // NoConnection. It also shows that ignoreNoAds does not bring an interstitial back.
    struct Case {
        const char* name;
        bool initialized, interstitialReady, rewardedReady, noAds;
        test::AdKeys keys;
        AdType type;
        bool ignoreNoAds;
        Ads expected;
        const char* shown;  // the show call made, if any
    } cases[] = {
        {"not initialised",
         false,
         true,
         true,
         false,
         {},
         AdType::Rewarded,
         true,
         {"Finished Rewarded NoConnection Revive"},
         nullptr},
        {"not initialised, no-ads",
         false,
         true,
         true,
         true,
         {},
         AdType::Interstitial,
         true,
         {"Finished Interstitial Watched Revive"},
         nullptr},
        {"rewarded not ready",
         true,
         true,
         false,
         false,
         {},
         AdType::Rewarded,
         true,
         {"Finished Rewarded NotReady Revive"},
         nullptr},
        {"interstitial not ready",
         true,
         false,
         true,
         false,
         {},
         AdType::Interstitial,
         false,
         {"Finished Interstitial NotReady Revive"},
         nullptr},
        {"rewarded ready",
         true,
         false,
         true,
         false,
         {},
         AdType::Rewarded,
         true,
         {"Started"},
         "ShowRewardedAd reward-unit Revive"},
        {"interstitial ready",
         true,
         true,
         false,
         false,
         {},
         AdType::Interstitial,
         false,
         {"Started"},
         "ShowInterstitial inter-unit Revive"},
        {"no-ads interstitial",
         true,
         true,
         true,
         true,
         {},
         AdType::Interstitial,
         false,
         {"Finished Interstitial Watched Revive"},
         nullptr},
        {"no-ads rewarded still plays",
         true,
         true,
         true,
         true,
         {},
         AdType::Rewarded,
         true,
         {"Started"},
         "ShowRewardedAd reward-unit Revive"},
        {"empty rewarded ad unit id",
         true,
         true,
         true,
         false,
         {"sdk-key", "inter-unit", ""},
         AdType::Rewarded,
         true,
         {"Finished Rewarded Watched Revive"},
         nullptr},
        {"empty interstitial ad unit id",
         true,
         true,
         true,
         false,
         {"sdk-key", "", "reward-unit"},
         AdType::Interstitial,
         false,
         {"Finished Interstitial Watched Revive"},
         nullptr},
    };
    for (const Case& c : cases) {
        UseKeys(c.keys);
        AppLovinAds& service = Spawn<AppLovinAds>();
        // Has to follow the spawn, because the completion callback belongs to the service just
        // created.
        if (c.initialized) mediation.CompleteInitialization();
        mediation.interstitialReady = c.interstitialReady;
        mediation.rewardedReady = c.rewardedReady;
        // Raised once the service exists so that it hears the event. The effect must end with that
        // service: later interstitial cases without no-ads expect NotReady and Started again.
        if (c.noAds) NoAdsActivated().Invoke();
        // Drops the start-up and preload calls, so the check below can demand exactly the one show
        // call or nothing at all.
        mediation.calls.clear();
        ads.clear();
        Request(c.type, "Revive", c.ignoreNoAds);
        EXPECT_EQ(ads, c.expected) << c.name;
        EXPECT_EQ(mediation.calls, c.shown ? Calls{c.shown} : Calls{}) << c.name << ": no call but the show";
        // The source id is demanded only from an initialised service without no-ads. That includes
        // requests ending in NotReady, so the id has to be stored before readiness is decided.
        if (c.initialized && !c.noAds) {
            EXPECT_EQ(service.CurrentSourceId(), "Revive") << c.name;
        }
        GetScene().DestroyImmediate(service.GetSceneObject());
        // The fake outlives the service of a case. If the flag stayed up, a later case with
        // initialized false would start with an SDK that looks ready.
        mediation.initialized = false;
    }
}

TEST_F(AppLovinAdsTest, WithFakeAdsOnTheServiceRaisesNothing) {
    StartInitialized();
    // Initialised and with both types ready, the service would normally show an ad, so the
    // fake-ads setting is the only thing holding it back. It is switched on after start-up and
    // therefore has to be read on each request. The silence leaves the answer to the fake panel,
    // so a request does not get two.
    mediation.rewardedReady = mediation.interstitialReady = true;
    GameSettings::Default().Get<FakeAdsSavable>()->SetValue(true);
    mediation.calls.clear();
    Request(AdType::Rewarded, "Revive", true);
    Request(AdType::Interstitial, "LevelTransition", false);
    EXPECT_TRUE(ads.empty());
    EXPECT_TRUE(mediation.calls.empty());
}

TEST_F(AppLovinAdsTest, ARewardThatPaysOutReportsWatchedThenSkippedAndLoadsAgainEachTime) {
    StartInitialized();
    mediation.rewardedReady = true;
    Request(AdType::Rewarded, "MultiplyCurrency", true);
    mediation.calls.clear();
    // The reward reports Watched and the closing then reports Skipped, so one paid ad yields two
    // finished events and the first carries the payout. Each of the two callbacks also asks for a
    // new load, hence two identical entries.
    mediation.rewarded.receivedReward();
    mediation.rewarded.hidden();
    EXPECT_EQ(ads, (Ads{"Started", "Finished Rewarded Watched MultiplyCurrency",
                        "Finished Rewarded Skipped MultiplyCurrency"}));
    EXPECT_EQ(mediation.calls, (Calls{"LoadRewardedAd reward-unit", "LoadRewardedAd reward-unit"}));
}

TEST_F(AppLovinAdsTest, AHiddenInterstitialIsWatchedAndACallbackReportsTheNewestSourceId) {
    StartInitialized();
    mediation.interstitialReady = mediation.rewardedReady = true;
    Request(AdType::Interstitial, "LevelTransition", false);
    // The service keeps one source id for both types. The interstitial was asked for by
    // "LevelTransition", but by the time it closes the id has become "Reward", and that is what
    // its finish carries.
    Request(AdType::Rewarded, "Reward", true);  // a newer request reached the SDK first
    ads.clear();
    mediation.interstitial.hidden();
    EXPECT_EQ(ads, (Ads{"Finished Interstitial Watched Reward"}));
    EXPECT_EQ(mediation.calls.back(), "LoadInterstitial inter-unit");
}

TEST_F(AppLovinAdsTest, FailedLoadsRetryAfterADoublingRealTimeWaitWithoutALimit) {
    AppLovinAds& service = StartInitialized();
    // The wait is 0.5 s doubled for each further failure: the fourth gives 0.5 * 8 = 4 s. The
    // seventh would give 32 s and is held at the cap of 30 s.
    EXPECT_FLOAT_EQ(service.LoadRetryDelay(1), 0.5f);
    EXPECT_FLOAT_EQ(service.LoadRetryDelay(2), 1);
    EXPECT_FLOAT_EQ(service.LoadRetryDelay(4), 4);
    EXPECT_FLOAT_EQ(service.LoadRetryDelay(100), 30);

    engine::Time::SetTimeScale(0);  // a paused game still retries
    const std::string load = "LoadInterstitial inter-unit";
    // Start-up has already preloaded once, so the checks count from here rather than from zero.
    size_t before = mediation.Count(load);
    mediation.interstitial.loadFailed();
    Step(1);
    EXPECT_EQ(mediation.Count(load), before) << "no reload within the same or the next frame";
    StepSeconds(0.5f);
    EXPECT_EQ(mediation.Count(load), before + 1);
    for (int failure = 2; failure <= 12; ++failure) {
        mediation.interstitial.loadFailed();
        // Looks just before and just after the retry is due. For the third failure the wait is 2
        // s: at 1.9 s the count is still before + 2, at 2.1 s it is before + 3. Failures 7 to 12
        // all wait the full 30 s, which shows that the retries do not run out.
        StepSeconds(service.LoadRetryDelay(failure) - 0.1f);
        EXPECT_EQ(mediation.Count(load), before + failure - 1) << "failure " << failure;
        StepSeconds(0.2f);
        EXPECT_EQ(mediation.Count(load), before + failure) << "failure " << failure;
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(AppLovinAdsTest, AnAdThatPlayedStartsTheRetryWaitOver) {
    AppLovinAds& service = StartInitialized();
    // Five failures in a row bring the wait to 8 s, and a sixth would make it 16 s. The closed ad
    // must clear that count, or the reload expected after about half a second would not come.
    for (int i = 0; i < 5; ++i) mediation.rewarded.loadFailed();
    mediation.rewarded.hidden();
    const std::string load = "LoadRewardedAd reward-unit";
    // Taken after hidden(), which asks for a load of its own that must not be counted as the
    // retry.
    size_t before = mediation.Count(load);
    mediation.rewarded.loadFailed();
    StepSeconds(service.LoadRetryDelay(1) + 0.05f);
    // Exactly one load in 0.55 s also means that the waits begun by the five earlier failures, the
    // first of them 0.5 s long, must not add loads of their own.
    EXPECT_EQ(mediation.Count(load), before + 1);
}

TEST_F(AppLovinAdsTest, WithoutAnInstalledSdkRequestsFinishAsNoConnection) {
    // Replaces the fake that SetUp installed, before the service is spawned. The service has to
    // start without any mediation and still finish each request, so that the caller is not left
    // waiting.
    AdMediation::SetCurrent(nullptr);
    Spawn<AppLovinAds>();
    Request(AdType::Rewarded, "Revive", true);
    EXPECT_EQ(ads, (Ads{"Finished Rewarded NoConnection Revive"}));
}

}  // namespace
