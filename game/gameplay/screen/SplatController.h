#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Every hit on the screen becomes one splat, sized by the hit object's paint radius.
class SplatController : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_paintStrength", _paintStrength);
    }

    void Awake() override;

private:
    void OnEnemyHitScreen(const EnemyHitScreen& e);
    void OnScreenHit(const ScreenHit& e);

    float _paintStrength = 1;  // splat scale per unit of paint radius
    EventSubscriptions subscriptions_;
};
