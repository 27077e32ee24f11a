/*
 * Picks one of two labels from the result of a failed rewarded ad, then shows the panel, whose
 * show hook hides it again.
 */
#include "game/services/ads/AdsMessages.h"

#include "engine/scene/SceneObject.h"

void AdsMessages::Awake() {
    subscriptions_.Subscribe<AdFinished>(this, &AdsMessages::OnAdFinished);
}

void AdsMessages::OnAdFinished(const AdFinished& e) {
    if (e.AdType != AdType::Rewarded) return;
    if (e.AdResult != AdResult::NoConnection && e.AdResult != AdResult::NotReady) return;
    bool noConnection = e.AdResult == AdResult::NoConnection;
    // The labels are switched before the panel is shown, one on and the other off, so no text of
    // an earlier failure remains.
    if (noConnectionMessage) noConnectionMessage->GetSceneObject().SetActive(noConnection);
    if (notReadyMessage) notReadyMessage->GetSceneObject().SetActive(!noConnection);
    Show(true);
}

void AdsMessages::OnShow() {
    Panel::OnShow();
    Hide(true);
}
