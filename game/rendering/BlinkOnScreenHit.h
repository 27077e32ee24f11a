#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Asks for a camera blink whenever the enemy's throw hits the screen.
class BlinkOnScreenHit : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnEnemyHitScreen(const EnemyHitScreen&) { CameraBlinkRequested().Invoke(); }

    EventSubscriptions subscriptions_;
};
