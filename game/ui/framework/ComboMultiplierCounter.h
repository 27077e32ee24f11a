#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Counter.h"

/// Shows the combo multiplier on the counter on its object or below it, only while it is above 1.
class ComboMultiplierCounter : public engine::Component {
public:
    void Awake() override;

private:
    void OnComboMultiplierChanged(const ComboMultiplierChanged& e);
    void OnLevelStarted(const LevelStarted& e);
    Counter* counter = nullptr;
    EventSubscriptions subscriptions_;
};
