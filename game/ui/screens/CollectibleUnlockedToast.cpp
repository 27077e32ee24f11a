/*
 * Lets each unlock event show the panel, and each completed showing schedule its own hiding.
 */
#include "game/ui/screens/CollectibleUnlockedToast.h"

namespace {
constexpr const char* kHide = "Hide";
}

void CollectibleUnlockedToast::Awake() {
    subscriptions_.Subscribe<CollectibleUnlocked>(this, &CollectibleUnlockedToast::OnCollectibleUnlocked);
}

void CollectibleUnlockedToast::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Show(true);
}

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    // Drops a hide still pending from an earlier showing, which would otherwise cut this one
    // short.
    CancelInvoke(kHide);
    Invoke(kHide, showDuration, [this] { Hide(true); });
}
