#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/foundation/data/Variables.h"

/// Places its object every frame at a shared position plus an offset (an object in the enemy's hand).
class FollowVector3Variable : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_followPoint", _followPoint);
        v("_offset", _offset);
    }

    Vector3Variable* FollowPoint() const { return _followPoint.Get(); }
    void SetFollowPoint(Vector3Variable* point) { _followPoint = point; }
    void SetOffset(const engine::Vector3& offset) { _offset = offset; }

    void Awake() override { _transform = &GetTransform(); }
    void Update() override {
        if (_followPoint) _transform->SetPosition(_followPoint->Value + _offset);
    }

private:
    engine::Ref<Vector3Variable> _followPoint;
    engine::Vector3 _offset;
    engine::Ref<engine::Transform> _transform;
};
