/*
 * Shows the saved hit points as soon as it awakes, then counts to the new value when a change
 * concerns HPSavable.
 */
#include "game/ui/framework/HPCounter.h"

#include "game/foundation/save/Savables.h"
#include "game/ui/framework/SavedCounterValue.h"

void HPCounter::Awake() {
    Counter::Awake();
    Initialize(SavedCounterValue<HPSavable>());
    subscriptions_.Subscribe<SavableChanged>(this, &HPCounter::OnSavableChanged);
}

void HPCounter::OnSavableChanged(const SavableChanged& e) {
    if (ChangeConcerns<HPSavable>(e)) Set(SavedCounterValue<HPSavable>());
}
