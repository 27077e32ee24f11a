#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// Runs the aiming sequence (angle, then force) for the held object and throws it with one impulse
/// at the first frame update after aiming ended.
class ObjectThrower : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_force", _force);
        v("_angle", _angle);
        v("_grabbedObject", _grabbedObject);
        v("_readyToShoot", _readyToShoot);
        v("_verticalAngle", _verticalAngle);
    }

    void Awake() override;
    void Update() override;

    /// The impulse for a throw at horizontal `angle` and tilt `verticalAngle` (degrees; positive turns
    /// right and down) of an object facing `forward`, with size `force`.
    static engine::Vector3 ThrowImpulse(const engine::Vector3& forward, float angle, float verticalAngle,
                                        float force);

private:
    void OnVariableSetting(const VariableSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnReadyToThrow(const ReadyToThrow& e);
    void ThrowOjbect(engine::SceneObject& object);

    engine::Ref<FloatVariable> _force;
    engine::Ref<FloatVariable> _angle;  // degrees
    engine::Ref<SceneObjectVariable> _grabbedObject;
    engine::Ref<BoolVariable> _readyToShoot;  // throw at the next frame update
    float _verticalAngle = 0;                 // degrees about the horizontal axis
    EventSubscriptions subscriptions_;
};
