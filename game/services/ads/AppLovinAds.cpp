/*
 * Starts the ad SDK, keeps one interstitial and one rewarded ad loading, and turns each ad request
 * into a shown ad or an immediate result. A request either finishes at once or stores its source
 * id and hands over to the SDK, whose callbacks later report the result with that id. Each ad type
 * has its own failure count and retry routine, so trouble with one does not slow the other. The
 * mediation is looked up again through AdMediation::Current() where it is needed instead of being
 * kept.
 */
#include "game/services/ads/AppLovinAds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/foundation/keys/KeyManager.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/services/ads/AdMediation.h"

void AppLovinAds::Awake() {
    if (!ServiceOff()) {
        // The SDK is started only from here, so the mediation must be installed before this Awake
        // runs.
        if (AdMediation* mediation = AdMediation::Current())
            StartSdk(*mediation);
        else
            engine::Log::Warning(
                "[AppLovinAds] No ad-mediation SDK is installed: ad requests finish as NoConnection");
    }
    // Subscribed even when the service is off or no SDK is installed, because requests still need
    // an answer.
    subscriptions_.Subscribe<AdRequested>(this, &AppLovinAds::OnAdRequested);
    subscriptions_.Subscribe<NoAdsActivated>(this, &AppLovinAds::OnNoAdsActivated);
    subscriptions_.Subscribe<PolicyAccepted>(this, &AppLovinAds::OnPolicyAccepted);
}

float AppLovinAds::LoadRetryDelay(int failures) const {
    // With a base of 0.5 and a maximum of 30, failures 1, 2 and 3 wait 0.5, 1 and 2 seconds, and
    // the 7th would wait 32 but is cut to 30. A count below 1 is treated as 1. If the maximum is
    // set lower than the base, the base becomes the limit.
    float delay = loadRetryDelay * std::pow(2.0f, static_cast<float>(std::max(failures, 1) - 1));
    return std::clamp(delay, 0.0f, std::max(loadRetryDelay, maxLoadRetryDelay));
}

std::string AppLovinAds::SdkKey() {
    // Without a KeyManager the key is empty, which ServiceOff() treats as the service being off.
    const KeyManager* keys = KeyManager::Instance();
    return keys ? keys->AppLovinSDK().Key() : "";
}

std::string AppLovinAds::InterstitialAdUnitId() {
    const KeyManager* keys = KeyManager::Instance();
    return keys ? keys->AppLovinInterstitial().Key() : "";
}

std::string AppLovinAds::RewardedAdUnitId() {
    const KeyManager* keys = KeyManager::Instance();
    return keys ? keys->AppLovinRewarded().Key() : "";
}

bool AppLovinAds::ServiceOff() {
    return engine::Platform::IsEditor() || SdkKey().empty();
}

void AppLovinAds::StartSdk(AdMediation& mediation) {
    // The mediation can outlive this component, so its callbacks hold a Ref and test it before
    // each use.
    engine::Ref<AppLovinAds> self(this);
    mediation.SetInitializedCallback([self] {
        if (self) self->OnSdkInitialized();
    });
    mediation.SetSdkKey(SdkKey());
    // Consent stored by an earlier run is passed on before Initialize(). If the policy is accepted
    // later, OnPolicyAccepted passes it on then.
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) GrantConsent();
    mediation.Initialize();
}

void AppLovinAds::GrantConsent() {
    AdMediation* mediation = AdMediation::Current();
    // PolicyAccepted can arrive while the service is off or has no mediation, so both are checked
    // here.
    if (ServiceOff() || !mediation) return;
    mediation->SetHasUserConsent(true);
    mediation->SetIsAgeRestrictedUser(false);
    mediation->SetDoNotSell(false);
}

void AppLovinAds::OnSdkInitialized() {
    AdMediation* mediation = AdMediation::Current();
    if (!mediation) return;
    engine::Ref<AppLovinAds> self(this);
    // Callbacks are set before the first load of their type, so that a failure of that load
    // already leads to a retry.
    mediation->SetInterstitialCallbacks({[self] {
                                             if (self)
                                                 self->OnLoadFailed(self->interstitialLoader_,
                                                                    &AppLovinAds::LoadInterstitial);
                                         },
                                         [self] {
                                             if (self) self->OnInterstitialHidden();
                                         }});
    LoadInterstitial();
    mediation->SetRewardedCallbacks({[self] {
                                         if (self)
                                             self->OnLoadFailed(self->rewardedLoader_,
                                                                &AppLovinAds::LoadRewarded);
                                     },
                                     [self] {
                                         if (self) self->OnRewardedHidden();
                                     },
                                     [self] {
                                         if (self) self->OnRewardedReceivedReward();
                                     }});
    LoadRewarded();
}

void AppLovinAds::LoadInterstitial() {
    std::string id = InterstitialAdUnitId();
    if (AdMediation* mediation = AdMediation::Current(); mediation && !id.empty())
        mediation->LoadInterstitial(id);
}

void AppLovinAds::LoadRewarded() {
    std::string id = RewardedAdUnitId();
    if (AdMediation* mediation = AdMediation::Current(); mediation && !id.empty())
        mediation->LoadRewardedAd(id);
}

void AppLovinAds::OnLoadFailed(Loader& loader, void (AppLovinAds::*load)()) {
    ++loader.failures;
    // Stopping the earlier wait keeps at most one retry pending for each loader.
    StopRoutine(loader.retry);
    loader.retry = StartRoutine(LoadAfter(LoadRetryDelay(loader.failures), load));
}

engine::Routine AppLovinAds::LoadAfter(float seconds, void (AppLovinAds::*load)()) {
    // Waits in real time, so a paused game does not hold up the retry.
    co_await engine::WaitForSecondsRealtime(seconds);
    (this->*load)();
}

void AppLovinAds::OnInterstitialHidden() {
    // The count restarts when an ad closes, since the handlers include none for a successful load.
    interstitialLoader_.failures = 0;
    Finish(AdType::Interstitial, AdResult::Watched, currentSourceId);
    LoadInterstitial();
}

void AppLovinAds::OnRewardedReceivedReward() {
    rewardedLoader_.failures = 0;
    Finish(AdType::Rewarded, AdResult::Watched, currentSourceId);
    LoadRewarded();
}

void AppLovinAds::OnRewardedHidden() {
    rewardedLoader_.failures = 0;
    Finish(AdType::Rewarded, AdResult::Skipped, currentSourceId);
    LoadRewarded();
}

void AppLovinAds::OnAdRequested(const AdRequested& e) {
    if (GameSettings::Default().Get<FakeAdsSavable>()->Value()) return;  // the fake ad panel serves it
    // Answers with the request's own id and leaves currentSourceId alone, as an ad still on screen
    // may need it.
    if (noAds && !e.IgnoreNoAds) return Finish(e.AdType, AdResult::Watched, e.SourceId);
    AdMediation* mediation = AdMediation::Current();
    if (mediation && !ServiceOff() && mediation->IsInitialized()) {
        // Must be set before ShowAd(), because the SDK callbacks bring no source id and read this
        // field.
        currentSourceId = e.SourceId;
        return ShowAd(e.AdType);
    }
    // Nothing can be shown at this point. If ads are removed or the service is off, the request
    // counts as Watched; if the service is on but its SDK is absent or not initialized, the result
    // is NoConnection.
    bool off = noAds || ServiceOff();
    Finish(e.AdType, off ? AdResult::Watched : AdResult::NoConnection, e.SourceId);
}

void AppLovinAds::ShowAd(AdType type) {
    // The caller has already checked that a mediation is current.
    AdMediation& mediation = *AdMediation::Current();
    if (type == AdType::Rewarded) {
        if (std::string id = RewardedAdUnitId(); !id.empty()) {
            if (!mediation.IsRewardedAdReady(id)) return Finish(type, AdResult::NotReady, currentSourceId);
            // Raised only once the ad is known to be ready, so a NotReady result comes without a
            // start event.
            AdStarted().Invoke();
            return mediation.ShowRewardedAd(id, currentSourceId);
        }
    } else if (std::string id = InterstitialAdUnitId(); !id.empty()) {
        if (!mediation.IsInterstitialReady(id)) return Finish(type, AdResult::NotReady, currentSourceId);
        AdStarted().Invoke();
        return mediation.ShowInterstitial(id, currentSourceId);
    }
    // Reached only when the ad unit id for this type is empty.
    Finish(type, AdResult::Watched, currentSourceId);
}

void AppLovinAds::Finish(AdType type, AdResult result, const std::string& sourceId) {
    AdFinished(type, result, sourceId).Invoke();
}

void AppLovinAds::OnNoAdsActivated(const NoAdsActivated&) {
    noAds = true;
}

void AppLovinAds::OnPolicyAccepted(const PolicyAccepted&) {
    GrantConsent();
}
