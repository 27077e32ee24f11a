/*
 * Moves an object in a straight line, adding direction times speed times frame time to its
 * position on each update.
 */
#pragma once
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Drifts its object at a constant speed along a direction.
class StaticMoveController : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_moveDirection", _moveDirection);
        v("_speed", _speed);
    }

    void Awake() override {
        _transform = &GetTransform();
        _shift = engine::Vector3();
        // Unit length lets _speed alone set the pace: (0, 3, 4) becomes (0, 0.6, 0.8), so speed 5
        // moves the object by (0, 3, 4) a second.
        _moveDirection = _moveDirection.Normalized();
    }
    void Update() override {
        _shift = _moveDirection * _speed * engine::Time::DeltaTime();
        _transform->SetPosition(_transform->Position() + _shift);
    }

private:
    engine::Vector3 _moveDirection;
    float _speed = 0;  // world units per second
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _shift;  // last frame's displacement
};
