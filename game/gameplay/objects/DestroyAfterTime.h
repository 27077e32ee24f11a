#pragma once
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

/// Removes its object once it is older than a time limit (a throwable lying unused).
class DestroyAfterTime : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_timeToDestroy", _timeToDestroy);
    }

    void Update() override {
        _timeAcc += engine::Time::DeltaTime();
        if (_timeAcc > _timeToDestroy) GetScene().Destroy(GetSceneObject());
    }

private:
    float _timeToDestroy = 10;  // seconds
    float _timeAcc = 0;
};
