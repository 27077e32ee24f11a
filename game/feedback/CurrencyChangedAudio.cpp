/*
 * Hears changes of savables in general and plays a random clip when the changed one is a
 * CurrencySavable.
 */
#include "game/feedback/CurrencyChangedAudio.h"

#include "game/foundation/save/Savables.h"

void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<SavableChanged>(this, &CurrencyChangedAudio::OnSavableChanged);
}

void CurrencyChangedAudio::OnSavableChanged(const SavableChanged& e) {
    if (std::dynamic_pointer_cast<CurrencySavable>(e.Savable)) Play(-1);
}
