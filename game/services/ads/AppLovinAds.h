#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"

class AdMediation;

/// Answers every `AdRequested` with the ad-mediation SDK (through `AdMediation::Current()`), and reports
/// the outcome as `AdFinished` with the request's source id. Without an SDK key, or inside the editor, the
/// SDK is never touched and every request finishes at once as `Watched`.
///
/// Failed loads are loaded again after a short real-time wait that doubles with each failure in a row up
/// to `maxLoadRetryDelay`, with no limit on the number of attempts: a load that fails at once (no network)
/// would otherwise be retried every frame for as long as the device stays offline.
class AppLovinAds : public engine::Component {
public:
    void Awake() override;

    const std::string& CurrentSourceId() const { return currentSourceId; }
    bool NoAds() const { return noAds; }
    /// Seconds until the next load after `failures` failed loads in a row (1 or more).
    float LoadRetryDelay(int failures) const;

    template <class V>
    void Describe(V& v) {
        v("loadRetryDelay", loadRetryDelay);
        v("maxLoadRetryDelay", maxLoadRetryDelay);
    }

private:
    struct Loader {
        int failures = 0;
        engine::RoutineHandle retry;
    };

    static std::string SdkKey();
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    /// No SDK key, or running inside the editor: the service is off.
    static bool ServiceOff();

    void StartSdk(AdMediation& mediation);
    void GrantConsent();
    void OnSdkInitialized();
    void LoadInterstitial();
    void LoadRewarded();
    void OnLoadFailed(Loader& loader, void (AppLovinAds::*load)());
    engine::Routine LoadAfter(float seconds, void (AppLovinAds::*load)());
    void OnInterstitialHidden();
    void OnRewardedReceivedReward();
    void OnRewardedHidden();

    void OnAdRequested(const AdRequested& e);
    void OnNoAdsActivated(const NoAdsActivated& e);
    void OnPolicyAccepted(const PolicyAccepted& e);
    void ShowAd(AdType type);
    void Finish(AdType type, AdResult result, const std::string& sourceId);

    std::string currentSourceId;
    bool noAds = false;
    float loadRetryDelay = 0.5f;
    float maxLoadRetryDelay = 30;
    Loader interstitialLoader_;
    Loader rewardedLoader_;
    EventSubscriptions subscriptions_;
};
