#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// Keeps every enemy object at the enemy's hand from its spawn until its throw.
class SnapEnemyObjectToHoldPoint : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_holdPoint", _holdPoint);
    }

    void Awake() override;

private:
    void OnObjectSpawned(const ObjectSpawned& e);
    void OnObjectThrowed(const ObjectThrowed& e);

    engine::Ref<Vector3Variable> _holdPoint;  // world position of the enemy's hand
    EventSubscriptions subscriptions_;
};
