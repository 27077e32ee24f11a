/*
 * Gives ad tests their surroundings and turns what happens into two string logs they can compare:
 * calls for what the SDK was asked, ads for what the event bus delivered. SetUp puts the platform,
 * the keys and the current mediation in place, so it has to run before a service is spawned. With
 * the recording fake a test plays the SDK's part itself, setting the readiness flags and firing
 * the stored handlers, so neither time nor a network decides the outcome. The fixture owns the
 * fake, the key store and the listener tokens, and its destructor takes the listeners off the bus.
 */
#pragma once
// A headless world for the ad service: fresh saved state, tweens, a key store made on the spot, an SDK
// fake that records every call the game makes, and a log of the ad records the bus delivered.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventHandler.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/services/ads/AdMediation.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace test {

/// The SDK as the game sees it, scripted by the test: it answers readiness and initialisation as told
/// and writes down each call in order.
class RecordingMediation : public AdMediation {
public:
    // One entry per call, with the arguments after the name, separated by spaces. The readiness
    // and initialisation queries add no entry, so code may poll them freely without changing an
    // expected list.
    std::vector<std::string> calls;
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::function<void()> onInitialized;
    InterstitialHandlers interstitial;
    RewardedHandlers rewarded;

    void SetInitializedCallback(std::function<void()> h) override {
        calls.push_back("SetInitializedCallback");
        onInitialized = std::move(h);
    }
    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
    // Only logs. The initialized flag stays false until CompleteInitialization, which lets a test
    // look at the time in between.
    void Initialize() override { calls.push_back("Initialize"); }
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool on) override {
        calls.push_back(std::string("HasUserConsent ") + (on ? "1" : "0"));
    }
    void SetIsAgeRestrictedUser(bool on) override {
        calls.push_back(std::string("AgeRestricted ") + (on ? "1" : "0"));
    }
    void SetDoNotSell(bool on) override { calls.push_back(std::string("DoNotSell ") + (on ? "1" : "0")); }
    void SetInterstitialCallbacks(InterstitialHandlers h) override {
        calls.push_back("SetInterstitialCallbacks");
        interstitial = std::move(h);
    }
    void LoadInterstitial(const std::string& id) override { calls.push_back("LoadInterstitial " + id); }
    // The id is ignored: one flag answers for every interstitial unit, and rewardedReady does the
    // same for rewarded ones.
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    // No ad plays and no handler fires by itself. A test ends the ad by calling the stored
    // handlers, for example interstitial.hidden().
    void ShowInterstitial(const std::string& id, const std::string& placement) override {
        calls.push_back("ShowInterstitial " + id + " " + placement);
    }
    void SetRewardedCallbacks(RewardedHandlers h) override {
        calls.push_back("SetRewardedCallbacks");
        rewarded = std::move(h);
    }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("LoadRewardedAd " + id); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& id, const std::string& placement) override {
        calls.push_back("ShowRewardedAd " + id + " " + placement);
    }
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }

    /// The SDK finishing its start-up.
    void CompleteInitialization() {
        // The flag goes up before the callback runs, so code inside the callback that asks
        // IsInitialized already gets true. With no callback registered, only the flag changes.
        initialized = true;
        if (onInitialized) onInitialized();
    }
    // Compares whole entries, arguments included: "LoadInterstitial" alone does not match
    // "LoadInterstitial inter-unit".
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }
};

/// The service keys a test runs with.
struct AdKeys {
    // The order of these fields matters, because test tables fill them by position as SDK key,
    // interstitial unit, rewarded unit. An empty pair of braces keeps all three defaults.
    std::string sdk = "sdk-key";
    std::string interstitial = "inter-unit";
    std::string rewarded = "reward-unit";
};

class AdsWorld : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        engine::InstallTweens(App());
        // The running platform is global and a test may switch it to iOS, so every test sets it
        // back to Android here.
        engine::Platform::SetRunning(engine::RuntimePlatform::Android);
        UseKeys(AdKeys{});
        AdMediation::SetCurrent(&mediation);
        RecordAds();
    }
    /// Replaces the key store with one holding these keys (the ad unit ids for both mobile platforms).
    void UseKeys(const AdKeys& k) {
        // Assigning frees the store of an earlier call, which is why the cached instance is reset
        // and the finder replaced below before anyone looks up keys again.
        keys_ = std::make_unique<KeyManager>();
        // SetField finds its target by a name given as a string, so a field renamed in KeyManager
        // has to be renamed here too.
        SetField(*keys_, "appLovinSDK", UniversalKey{SecureAssetString(k.sdk)});
        MobileKeyPair interstitial{SecureAssetString(k.interstitial), SecureAssetString(k.interstitial)};
        MobileKeyPair rewarded{SecureAssetString(k.rewarded), SecureAssetString(k.rewarded)};
        SetField(*keys_, "appLovinInterstitial", interstitial);
        SetField(*keys_, "appLovinRewarded", rewarded);
        KeyManager::ResetInstance();
        // The lambda captures the raw pointer, not the fixture, and returns this store whatever
        // type is asked for. It stays valid only as long as keys_ holds the same object.
        KeyManager* store = keys_.get();
        AssetLookup::SetFinder(
            [store](const engine::TypeInfo&) { return std::vector<engine::Asset*>{store}; });
    }

    /// Every AdStarted and AdFinished the bus delivers, as "Started" or "Finished Type Result SourceId".
    void RecordAds() {
        startedToken_ =
            EventHandler<AdStarted>::Bind(this, [this](const AdStarted&) { ads.push_back("Started"); });
        finishedToken_ = EventHandler<AdFinished>::Bind(this, [this](const AdFinished& e) {
            ads.push_back(std::string("Finished ") + Name(e.AdType) + " " + Name(e.AdResult) + " " +
                          e.SourceId);
        });
        AdStarted::AddListener(*startedToken_);
        AdFinished::AddListener(*finishedToken_);
    }
    ~AdsWorld() override {
        // The tokens are empty if set-up stopped before RecordAds, and then there is nothing to
        // remove. The handlers capture this, so they must not outlive the fixture.
        if (startedToken_) AdStarted::RemoveListener(*startedToken_);
        if (finishedToken_) AdFinished::RemoveListener(*finishedToken_);
    }

    static const char* Name(AdType t) { return t == AdType::Interstitial ? "Interstitial" : "Rewarded"; }
    static const char* Name(AdResult r) {
        switch (r) {
            case AdResult::NoConnection:
                return "NoConnection";
            case AdResult::NotReady:
                return "NotReady";
            case AdResult::Skipped:
                return "Skipped";
            case AdResult::Watched:
                return "Watched";
        }
        // Reached only by a value outside the four above. The log entry then has two spaces in a
        // row where the result would stand.
        return "";
    }

    template <class C>
    C& Spawn(const std::string& name = "Ads") {
        // Each call makes a new object and leaves earlier ones alone, so two services can listen
        // at once unless the test destroys the first. The scene owns the result.
        return *GetScene().CreateObject(name).AddComponent<C>();
    }

    RecordingMediation mediation;
    std::vector<std::string> ads;

private:
    std::unique_ptr<KeyManager> keys_;
    std::optional<EventHandler<AdStarted>> startedToken_;
    std::optional<EventHandler<AdFinished>> finishedToken_;
};

}  // namespace test
