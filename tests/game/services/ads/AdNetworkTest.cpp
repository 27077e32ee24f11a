// The ad service on the real local SDK and its simulated network: no connection at launch, failed loads
// backing off while offline (and still retrying), a rewarded ad played through on screen with the music
// muted while it shows.
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/feedback/Music.h"
#include "game/services/ads/AppLovinAds.h"
#include "game/services/ads/MediationSdkAdapter.h"
#include "tests/game/services/ads/AdsWorld.h"

namespace {

using Ads = std::vector<std::string>;

class AdNetworkTest : public test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        config.initializationLatency = 1;
        config.minLoadLatency = config.maxLoadLatency = 0.5f;
        config.fillRate = 1;
        config.closeButtonDelay = 2;
        config.rewardedDuration = 4;
    }
    /// The SDK on its network, then the service; `offline` from the start.
    adsdk::MediationSdk& Start(bool offline) {
        config.offline = offline;
        adsdk::MediationSdk& sdk = MediationSdkAdapter::Install(App(), config).Sdk();
        Spawn<AppLovinAds>();
        return sdk;
    }
    static int Loads(const adsdk::MediationSdk& sdk, adsdk::AdFormat format) {
        for (const adsdk::AdUnitStatus& u : sdk.AdUnits())
            if (u.format == format) return u.loads;
        return 0;
    }

    adsdk::AdNetworkConfig config;
};

TEST_F(AdNetworkTest, OfflineAtLaunchRequestsFinishAsNoConnection) {
    adsdk::MediationSdk& sdk = Start(true);
    StepSeconds(5);
    EXPECT_FALSE(sdk.IsInitialized());
    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    AdRequested(AdType::Interstitial, "LevelTransition", false).Invoke();
    EXPECT_EQ(ads, (Ads{"Finished Rewarded NoConnection Revive",
                        "Finished Interstitial NoConnection LevelTransition"}));
}

TEST_F(AdNetworkTest, LoadsThatFailAtOnceBackOffInsteadOfRetryingEveryFrameAndNeverGiveUp) {
    adsdk::MediationSdk& sdk = Start(false);
    StepSeconds(1.1f);
    ASSERT_TRUE(sdk.IsInitialized());
    sdk.Settings().offline = true;  // the first loads lose their connection, every later one fails at once
    StepSeconds(60);
    int first = Loads(sdk, adsdk::AdFormat::Interstitial);
    // Waits of 0.5, 1, 2, 4, 8, 16 and then 30 s: a minute holds eight loads (a frame-by-frame retry: 3600).
    EXPECT_GE(first, 7);
    EXPECT_LE(first, 9);
    EXPECT_EQ(Loads(sdk, adsdk::AdFormat::Rewarded), first);
    StepSeconds(90);
    EXPECT_EQ(Loads(sdk, adsdk::AdFormat::Interstitial), first + 3) << "30 s apart, with no limit";

    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    EXPECT_EQ(ads, (Ads{"Finished Rewarded NotReady Revive"}));
    sdk.Settings().offline = false;
    StepSeconds(31);
    EXPECT_TRUE(sdk.IsRewardedAdReady("reward-unit"));
    EXPECT_TRUE(sdk.IsInterstitialReady("inter-unit"));
}

TEST_F(AdNetworkTest, ARewardedAdPlaysOnScreenPaysThenClosesAndMutesTheMusicMeanwhile) {
    engine::SceneObject& player = GetScene().CreateObject("Music");
    auto* source = player.AddComponent<engine::AudioSource>();
    player.AddComponent<Music>();
    adsdk::MediationSdk& sdk = Start(false);
    StepSeconds(1.7f);
    ASSERT_TRUE(sdk.IsRewardedAdReady("reward-unit"));

    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    EXPECT_EQ(ads, (Ads{"Started"}));
    EXPECT_TRUE(source->Mute());
    ASSERT_TRUE(sdk.ShownAd());
    EXPECT_TRUE(GetScene().Find("RewardedAd/SafeArea/Card"));
    StepSeconds(4.1f);
    sdk.ShownAd()->CloseButton()->Press();
    Step(2);
    EXPECT_EQ(ads, (Ads{"Started", "Finished Rewarded Watched Revive"}));
    Step(2);
    EXPECT_EQ(ads, (Ads{"Started", "Finished Rewarded Watched Revive", "Finished Rewarded Skipped Revive"}));
    EXPECT_FALSE(source->Mute());
    EXPECT_FALSE(sdk.ShownAd());
    StepSeconds(0.6f);
    EXPECT_TRUE(sdk.IsRewardedAdReady("reward-unit")) << "the next ad was loaded";
}

TEST_F(AdNetworkTest, AServiceCreatedAgainWithTheSceneStillGetsItsAds) {
    adsdk::MediationSdk& sdk = Start(false);
    StepSeconds(1.7f);
    GetScene().DestroyImmediate(*GetScene().Find("Ads"));
    Spawn<AppLovinAds>();
    Step(2);
    sdk.ShowRewardedAd("reward-unit", "Elsewhere");  // the ad of the old service is played away
    StepSeconds(2.1f);
    sdk.ShownAd()->CloseButton()->Press();
    StepSeconds(0.7f);
    ads.clear();
    AdRequested(AdType::Rewarded, "Revive", true).Invoke();
    EXPECT_EQ(ads, (Ads{"Started"})) << "the new service registered its callbacks and loaded again";
}

}  // namespace
