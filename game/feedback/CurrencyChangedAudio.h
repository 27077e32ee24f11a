#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/SaveEvents.h"

/// Sounds when the currency balance changes, up or down.
class CurrencyChangedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnSavableChanged(const SavableChanged& e);
};
