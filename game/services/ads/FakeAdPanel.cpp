/*
 * Takes over ad requests while the stored fake-ads setting is on. AppLovinAds reads the same
 * setting and steps aside, so the two do not both answer a request.
 */
#include "game/services/ads/FakeAdPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void FakeAdPanel::Awake() {
    subscriptions_.Subscribe<AdRequested>(this, &FakeAdPanel::OnAdRequested);
    subscriptions_.Subscribe<AdFinished>(this, &FakeAdPanel::OnAdFinished);
}

void FakeAdPanel::OnAdRequested(const AdRequested& e) {
    if (!GameSettings::Default().Get<FakeAdsSavable>()->Value()) return;
    AdStarted().Invoke();
    if (interstitialAd) interstitialAd->GetSceneObject().SetActive(e.AdType == AdType::Interstitial);
    if (rewardedAd) rewardedAd->GetSceneObject().SetActive(e.AdType == AdType::Rewarded);
    Show(true);
}

// Runs for every AdFinished, including results from AppLovinAds that never opened this panel.
void FakeAdPanel::OnAdFinished(const AdFinished&) {
    Hide(true);
}
