/*
 * Combines the latest request's source id, empty until a request arrives, with the type and result
 * set on this button, and raises them as AdFinished.
 */
#include "game/services/ads/FakeAdButton.h"

#include "engine/ui/Button.h"
#include "game/services/ads/ButtonHook.h"

void FakeAdButton::Awake() {
    ButtonHook::OnClick(*this, [this] { OnClick(); });
    subscriptions_.Subscribe<AdRequested>(this, &FakeAdButton::OnAdRequested);
}

void FakeAdButton::OnAdRequested(const AdRequested& e) {
    sourceId = e.SourceId;
}

void FakeAdButton::OnClick() {
    AdFinished(adType, adResult, sourceId).Invoke();
}
