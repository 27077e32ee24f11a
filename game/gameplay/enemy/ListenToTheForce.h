#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Pushes its body at the point of every blow the enemy takes, by the blow's speed.
class ListenToTheForce : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_forceMultiplier", _forceMultiplier);
    }

    void Awake() override;

private:
    void OnEnemyGotHit(const EnemyGotHit& e);

    float _forceMultiplier = 1;  // N*s of impulse per m/s of impact speed
    engine::Ref<engine::Rigidbody> _rigidbody;
    EventSubscriptions subscriptions_;
};
