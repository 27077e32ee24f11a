// Advertising in the real duel scene, with the shipped key store and network settings on a phone: the
// first interstitial waits for its interval, shows over the game with the soundtrack muted, and the
// next transition inside the minute asks for none.
#include "engine/audio/AudioSource.h"
#include "engine/content/Template.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/feedback/Music.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventHandler.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/services/ads/InterstitialAdPlacement.h"
#include "game/services/ads/MediationSdkAdapter.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

class DuelAdsTest : public test::DuelWorld {
protected:
    void SetUp() override {
        engine::Platform::SetRunning(engine::RuntimePlatform::Android);
        DuelWorld::SetUp();
        // The boot installs the SDK before the scene loads; here the scene is already up, so the service
        // is made again once the SDK is in.
        sdk = &MediationSdkAdapter::Install(App()).Sdk();
        GetScene().DestroyImmediate(*GetScene().Find("Ads"));
        auto* service = engine::AssetDatabase::Load<engine::Template>("templates/UI/AdsService.json");
        ASSERT_TRUE(service);
        engine::Instantiate(*service, GetScene());
        requests = EventHandler<AdRequested>::Bind(this, [this](const AdRequested&) { ++requested; });
        finished = EventHandler<AdFinished>::Bind(this, [this](const AdFinished& e) { last.emplace(e); });
        AdRequested::AddListener(*requests);
        AdFinished::AddListener(*finished);
    }
    void TearDown() override {
        AdRequested::RemoveListener(*requests);
        AdFinished::RemoveListener(*finished);
        DuelWorld::TearDown();
    }
    bool MusicMuted() {
        for (Music* m : GetScene().FindObjectsOfType<Music>())
            if (auto* source = m->GetComponent<engine::AudioSource>()) return source->Mute();
        ADD_FAILURE() << "no music in the scene";
        return false;
    }

    adsdk::MediationSdk* sdk = nullptr;
    int requested = 0;
    std::optional<AdFinished> last;
    std::optional<EventHandler<AdRequested>> requests;
    std::optional<EventHandler<AdFinished>> finished;
};

TEST_F(DuelAdsTest, TheFirstInterstitialShowsAfterItsIntervalOverTheGameAndTheNextWaitsAMinute) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    StepSeconds(20);
    EXPECT_TRUE(sdk->IsInitialized());
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requested, 0) << "within the first 30 s";
    StepSeconds(11);
    ASSERT_TRUE(sdk->IsInterstitialReady("local-interstitial-android"));
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requested, 1);
    ASSERT_TRUE(sdk->ShownAd());
    EXPECT_EQ(sdk->ShownAd()->Info().placement, "LevelTransition");
    EXPECT_TRUE(MusicMuted());

    StepSeconds(3.1f);  // the shipped close delay
    sdk->ShownAd()->CloseButton()->Press();
    StepSeconds(0.1f);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->AdType, AdType::Interstitial);
    EXPECT_EQ(last->AdResult, AdResult::Watched);
    EXPECT_EQ(last->SourceId, "LevelTransition");
    EXPECT_FALSE(sdk->ShownAd());
    EXPECT_FALSE(MusicMuted());

    StepSeconds(30);
    LevelTransitionFinished().Invoke();
    EXPECT_EQ(requested, 1) << "a minute between interstitials";
}

}  // namespace
