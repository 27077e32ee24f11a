/*
 * Shows the saved currency at once in Awake, then counts to each changed value.
 */
#include "game/ui/framework/CurrencyCounter.h"

#include "game/foundation/save/Savables.h"
#include "game/ui/framework/SavedCounterValue.h"

void CurrencyCounter::Awake() {
    // Comes first: it finds the label and format that Initialize uses.
    Counter::Awake();
    Initialize(SavedCounterValue<CurrencySavable>());
    subscriptions_.Subscribe<SavableChanged>(this, &CurrencyCounter::OnSavableChanged);
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& e) {
    if (ChangeConcerns<CurrencySavable>(e)) Set(SavedCounterValue<CurrencySavable>());
}
