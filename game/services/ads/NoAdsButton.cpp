/*
 * A click only raises the purchase request; the object is switched off later, when NoAdsActivated
 * arrives, not by the click.
 */
#include "game/services/ads/NoAdsButton.h"

#include "engine/scene/SceneObject.h"
#include "game/services/ads/ButtonHook.h"

void NoAdsButton::Awake() {
    ButtonHook::OnClick(*this, [] { NoAdsPurchaseRequested().Invoke(); });
    subscriptions_.Subscribe<NoAdsActivated>(this, &NoAdsButton::OnNoAdsActivated);
}

void NoAdsButton::OnNoAdsActivated(const NoAdsActivated&) {
    GetSceneObject().SetActive(false);
}
