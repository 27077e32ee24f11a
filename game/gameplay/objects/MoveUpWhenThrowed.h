#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// Moves its object by an offset whenever the enemy throws.
class MoveUpWhenThrowed : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_offset", _offset);
        v("_time", _time);
    }

    void Awake() override;

private:
    void OnObjectThrowed(const ObjectThrowed& e);

    engine::Vector3 _offset;  // world units
    float _time = 0.3f;       // seconds
    EventSubscriptions subscriptions_;
};
