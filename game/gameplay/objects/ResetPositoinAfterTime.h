#pragma once
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

/// Puts its object back where it started every `_resetTime` seconds; a long frame resets once and keeps
/// the remainder.
class ResetPositoinAfterTime : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_resetTime", _resetTime);
    }

    void Awake() override {
        _transform = &GetTransform();
        _startPosition = _transform->Position();
    }
    void Update() override {
        _acc += engine::Time::DeltaTime();
        if (_resetTime > _acc) return;
        _acc -= _resetTime;
        _transform->SetPosition(_startPosition);
    }

private:
    float _resetTime = 1;  // seconds
    float _acc = 0;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _startPosition;
};
