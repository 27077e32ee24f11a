#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/framework/Panel.h"

/// A short notice on every unlock: shown, then hidden `showDuration` seconds after it is fully shown
/// (a later unlock shows it again and starts the wait anew).
class CollectibleUnlockedToast : public Panel {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("showDuration", showDuration);
    }

protected:
    void OnShow() override;

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);

    float showDuration = 3;
    EventSubscriptions subscriptions_;
};
