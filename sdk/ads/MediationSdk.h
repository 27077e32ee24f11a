#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AdNetworkConfig.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdSdkTypes.h"
#include "sdk/ads/CallbackQueue.h"

namespace adsdk {

class MediationDebugger;

/// What the debugger lists for one ad unit.
struct AdUnitStatus {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    AdUnitState state = AdUnitState::NotLoaded;
    AdError lastError;
    int loads = 0;
    int failures = 0;
    int shows = 0;
};

/// The ad-mediation SDK, as a local stand-in over a simulated network. Everything runs on the host's
/// main thread: the host calls `Tick` once per frame with the real time that passed, and every callback
/// reaches the host from `Tick`, never from inside the call that caused it (at the earliest one frame
/// later). Loads take their latency and fail by the fill rate, or at once while offline; initialisation
/// waits for a connection. A shown ad is a screen of its own above the game; a rewarded one pays out
/// (received-reward) before it reports hidden.
class MediationSdk {
public:
    explicit MediationSdk(AdNetworkConfig settings = {});
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    // Set-up by the host.
    /// Translates the SDK's text keys (identity until set).
    void SetTextLookup(TextLookup lookup);
    /// Uniform draws in [0, 1) for latency and fill (the engine's generator until set).
    void SetRandomSource(std::function<float()> random);
    /// Moves the SDK on by one frame of `seconds` real time.
    void Tick(float seconds);

    // Start-up and consent.
    void SetSdkInitializedCallback(std::function<void()> callback);
    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    void SetHasUserConsent(bool on) { hasUserConsent_ = on; }
    void SetIsAgeRestrictedUser(bool on) { ageRestricted_ = on; }
    void SetDoNotSell(bool on) { doNotSell_ = on; }
    bool HasUserConsent() const { return hasUserConsent_; }
    bool IsAgeRestrictedUser() const { return ageRestricted_; }
    bool DoNotSell() const { return doNotSell_; }
    bool HasSdkKey() const { return !sdkKey_.empty(); }

    // Ads.
    void SetInterstitialCallbacks(InterstitialCallbacks callbacks) { interstitial_ = std::move(callbacks); }
    void SetRewardedCallbacks(RewardedCallbacks callbacks) { rewarded_ = std::move(callbacks); }
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }

    // Developer side.
    void ShowMediationDebugger();
    void HideMediationDebugger();
    bool IsMediationDebuggerShowing() const { return debugger_ != nullptr; }
    /// The running settings (the debugger's controls change them).
    AdNetworkConfig& Settings() { return settings_; }
    const AdNetworkConfig& Settings() const { return settings_; }
    std::vector<AdUnitStatus> AdUnits() const;
    /// The ad on screen, if any.
    AdOverlay* ShownAd() const { return overlay_.get(); }

private:
    struct PendingLoad {
        AdFormat format;
        std::string adUnitId;
        double completesAt;
        AdError error;  // code None: an ad was found
    };

    AdUnitStatus& Unit(AdFormat format, const std::string& adUnitId);
    const AdUnitStatus* FindUnit(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    AdError DrawLoadResult();
    float Draw();
    void Fail(AdFormat format, const std::string& adUnitId, AdError error);
    void AdvanceInitialization(float seconds);
    void AdvanceLoads();
    void AdvanceOverlay(float seconds);
    void Dismiss();
    void Post(std::function<void()> call);

    AdNetworkConfig settings_;
    TextLookup texts_;
    std::function<float()> random_;
    CallbackQueue queue_;
    double clock_ = 0;

    std::function<void()> onInitialized_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    float initializationWaited_ = 0;
    bool hasUserConsent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;

    InterstitialCallbacks interstitial_;
    RewardedCallbacks rewarded_;
    std::vector<AdUnitStatus> units_;
    std::vector<PendingLoad> loads_;
    std::unique_ptr<AdOverlay> overlay_;
    bool dismissing_ = false;
    size_t nextCreative_ = 0;
    std::unique_ptr<MediationDebugger> debugger_;
};

}  // namespace adsdk
