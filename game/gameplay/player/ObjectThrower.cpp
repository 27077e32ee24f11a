/*
 * Relays the aiming phases between events and performs the throw in Update.
 * VariableSetting(Started) opens the angle step; the end of the force step comes back as
 * VariableSetting(Ended), which raises ReadyToThrow if the hand holds something. That event only
 * sets a shared flag, and the next update that finds both flag and held object throws, then clears
 * both.
 */
#include "game/gameplay/player/ObjectThrower.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

void ObjectThrower::Awake() {
    subscriptions_.Subscribe<VariableSetting>(this, &ObjectThrower::OnVariableSetting);
    subscriptions_.Subscribe<ForceSetting>(this, &ObjectThrower::OnForceSetting);
    subscriptions_.Subscribe<ReadyToThrow>(this, &ObjectThrower::OnReadyToThrow);
}

void ObjectThrower::OnVariableSetting(const VariableSetting& e) {
    if (e.VariableSettingPhase == VariableSettingPhase::Started)
        AngleSetting(VariableSettingPhase::Started).Invoke();
    else if (_grabbedObject->Value)
        ReadyToThrow().Invoke();
}

void ObjectThrower::OnForceSetting(const ForceSetting& e) {
    if (e.ForceSettingPhase == VariableSettingPhase::Ended)
        VariableSetting(VariableSettingPhase::Ended).Invoke();
}

void ObjectThrower::OnReadyToThrow(const ReadyToThrow&) {
    _readyToShoot->Value = true;
}

void ObjectThrower::Update() {
    // The flag stays set until a throw happens, so an object that enters the hand later goes at once.
    engine::SceneObject* held = _grabbedObject->Value.Get();
    if (!_readyToShoot->Value || !held) return;
    ThrowOjbect(*held);
    _grabbedObject->Value = nullptr;
    _readyToShoot->Value = false;
}

engine::Vector3 ObjectThrower::ThrowImpulse(const engine::Vector3& forward, float angle, float verticalAngle,
                                            float force) {
    // The rotation changes only the direction, so for a unit forward the impulse has exactly the
    // size of force. With both angles 0 and force 5 it is forward times 5.
    return engine::Quaternion::Euler(verticalAngle, angle, 0) * forward * force;
}

void ObjectThrower::ThrowOjbect(engine::SceneObject& object) {
    engine::Ref<engine::SceneObject> thrown(object);
    engine::Vector3 impulse =
        ThrowImpulse(object.GetTransform().Forward(), _angle->Value, _verticalAngle, _force->Value);
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        // A kinematic body does not react to forces, so it has to become dynamic before the
        // impulse is added.
        body->SetIsKinematic(false);
        body->AddForce(impulse, engine::ForceMode::Impulse);
    } else {
        engine::Log::Warning(
            "[ObjectThrower] The held object has no Rigidbody; it is released without a throw.");
    }
    // Raised without a Rigidbody too, and before the hand is cleared.
    ObjectThrowed(Owner::Player, thrown, impulse).Invoke();
    _grabbedObject->Value = nullptr;
}
