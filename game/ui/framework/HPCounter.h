#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/ui/framework/Counter.h"

/// The player's saved hit points. Shown at once on creation, counted to on every change of it.
class HPCounter : public Counter {
public:
    void Awake() override;

private:
    void OnSavableChanged(const SavableChanged& e);
    EventSubscriptions subscriptions_;
};
