#include "game/gameplay/player/ObjectGrabber.h"

#include "engine/tween/Tween.h"
#include "game/foundation/events/ThrowEvents.h"

void ObjectGrabber::GrabObject() {
    engine::Ref<engine::SceneObject> candidate = _objectFilter ? _objectFilter->GetObject() : nullptr;
    // A held object that was destroyed counts as an empty hand.
    if (_grabbedObject->Value || !candidate) return;
    _grabbedObject->Value = candidate;
    ObjectGrabbed(candidate, Owner::Player).Invoke();
    engine::Transform& transform = candidate->GetTransform();
    engine::Tween::Scale(transform, _endScale, _grabbingTime);
    // If the object is destroyed during the flight the tween stops and nothing arrives.
    engine::Tween::Position(transform, _objectHoldPoint->Value, _grabbingTime).OnComplete([candidate] {
        GrabbedObjectInPlace(candidate, Owner::Player).Invoke();
    });
}
