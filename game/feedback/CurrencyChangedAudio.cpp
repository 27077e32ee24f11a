#include "game/feedback/CurrencyChangedAudio.h"

#include "game/foundation/save/Savables.h"

void CurrencyChangedAudio::Awake() {
    Audio::Awake();
    SavableChanged::AddListener(this, &CurrencyChangedAudio::OnSavableChanged);
}

void CurrencyChangedAudio::OnDestroy() {
    Audio::OnDestroy();
    SavableChanged::RemoveListener(this, &CurrencyChangedAudio::OnSavableChanged);
}

void CurrencyChangedAudio::OnSavableChanged(const SavableChanged& e) {
    if (std::dynamic_pointer_cast<CurrencySavable>(e.Savable)) Play(-1);
}
