#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"

/// Turns haptic requests into haptics, when the player's vibration setting is on.
class VibrationsManager : public engine::Component {
public:
    void Awake() override;

private:
    void OnVibrationRequested(const VibrationRequested& e);
    EventSubscriptions subscriptions_;
};
