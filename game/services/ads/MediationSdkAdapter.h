#pragma once
#include <memory>

#include "game/services/ads/AdMediation.h"
#include "sdk/ads/MediationSdk.h"

namespace engine {
class Application;
}

/// Connects the game's `AdMediation` to the local ad-mediation SDK (sdk/ads). The one place of the game
/// that knows the SDK.
class MediationSdkAdapter : public AdMediation {
public:
    explicit MediationSdkAdapter(adsdk::AdNetworkConfig config);

    /// Makes the SDK the game's current mediation for the application's lifetime: configured from the
    /// packaged `AdNetworkSettings` asset, its texts through the localization tables, moved on every frame
    /// by the application's real frame time.
    static MediationSdkAdapter& Install(engine::Application& app);
    /// The same with a configuration of the caller's.
    static MediationSdkAdapter& Install(engine::Application& app, adsdk::AdNetworkConfig config);

    adsdk::MediationSdk& Sdk() { return sdk_; }

    void SetInitializedCallback(std::function<void()> handler) override;
    void SetSdkKey(const std::string& key) override { sdk_.SetSdkKey(key); }
    void Initialize() override { sdk_.InitializeSdk(); }
    bool IsInitialized() const override { return sdk_.IsInitialized(); }
    void SetHasUserConsent(bool on) override { sdk_.SetHasUserConsent(on); }
    void SetIsAgeRestrictedUser(bool on) override { sdk_.SetIsAgeRestrictedUser(on); }
    void SetDoNotSell(bool on) override { sdk_.SetDoNotSell(on); }

    void SetInterstitialCallbacks(InterstitialHandlers handlers) override;
    void LoadInterstitial(const std::string& adUnitId) override { sdk_.LoadInterstitial(adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return sdk_.IsInterstitialReady(adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        sdk_.ShowInterstitial(adUnitId, placement);
    }

    void SetRewardedCallbacks(RewardedHandlers handlers) override;
    void LoadRewardedAd(const std::string& adUnitId) override { sdk_.LoadRewardedAd(adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return sdk_.IsRewardedAdReady(adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        sdk_.ShowRewardedAd(adUnitId, placement);
    }

    void ShowMediationDebugger() override { sdk_.ShowMediationDebugger(); }

private:
    adsdk::MediationSdk sdk_;
};
