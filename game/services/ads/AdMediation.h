#pragma once
#include <functional>
#include <string>

/// The ad-mediation SDK as the game sees it: the operations `AppLovinAds` calls, nothing more. The game
/// ignores every argument the SDK passes to its callbacks, so the handlers take none. Callbacks arrive on
/// the main thread, never from inside the call that caused them.
class AdMediation {
public:
    struct InterstitialHandlers {
        std::function<void()> loadFailed;
        std::function<void()> hidden;
    };
    struct RewardedHandlers {
        std::function<void()> loadFailed;
        std::function<void()> hidden;
        std::function<void()> receivedReward;
    };

    virtual ~AdMediation();

    virtual void SetInitializedCallback(std::function<void()> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool on) = 0;
    virtual void SetIsAgeRestrictedUser(bool on) = 0;
    virtual void SetDoNotSell(bool on) = 0;

    virtual void SetInterstitialCallbacks(InterstitialHandlers handlers) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void SetRewardedCallbacks(RewardedHandlers handlers) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;

    /// The SDK the game runs with (none until the boot installs one; tests install fakes).
    static AdMediation* Current();
    /// Makes `mediation` current; the caller keeps it alive until it is replaced or cleared.
    static void SetCurrent(AdMediation* mediation);
};
