/*
 * Reacts to throws of Cleanable objects: a backward one is taken over from physics, moved to a
 * shared destination point, and on arrival raises the clear event and is destroyed. Throws that
 * fail a check are left to physics untouched.
 */
#include "game/gameplay/screen/CleanController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/screen/ScreenThrowRules.h"

void CleanController::Awake() {
    subscriptions_.Subscribe<ObjectThrowed>(this, &CleanController::OnObjectThrowed);
}

void CleanController::OnObjectThrowed(const ObjectThrowed& e) {
    if (!e.ThrowedObject || !e.ThrowedObject->GetComponent<Cleanable>()) return;
    auto* body = e.ThrowedObject->GetComponent<engine::Rigidbody>();
    if (!body || !ScreenThrowRules::IsBackward(e.ForceVector) || !_cleanablesDestinationPoint) return;
    // Kinematic first, so that forces and gravity do not fight the tween over the position.
    body->SetIsKinematic(true);
    engine::Ref<engine::SceneObject> object = e.ThrowedObject;
    engine::Tween::Position(object->GetTransform(), _cleanablesDestinationPoint->Value, _movingTime)
        .SetLink(*this)
        .OnComplete([this, object] {
            // The screen is cleared even if the object vanished on the way; the reference guards
            // just its destruction.
            ClearAllSplats();
            if (object) GetScene().Destroy(*object);
        });
}

void CleanController::ClearAllSplats() {
    ScreenClearSplats().Invoke();
}
