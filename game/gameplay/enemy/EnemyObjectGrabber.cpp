/*
 * Takes the filter's candidate into an empty hand, scales it, then reports it in place, which sets
 * off EnemyAI's throw.
 */
#include "game/gameplay/enemy/EnemyObjectGrabber.h"

#include "engine/tween/Tween.h"
#include "game/foundation/events/ThrowEvents.h"

void EnemyObjectGrabber::GrabObject() {
    engine::Ref<engine::SceneObject> candidate = _objectFilter ? _objectFilter->GetObject() : nullptr;
    const bool handBusy = _grabbedObject && _grabbedObject->Value;
    if (handBusy || !candidate) return;
    ObjectGrabbed(candidate, Owner::Enemy).Invoke();
    if (!candidate) return;  // a grab listener may have removed it
    // The callback keeps its own copy of the reference because it runs after this function has
    // returned.
    engine::Tween::Scale(candidate->GetTransform(), _endScale, _grabbingTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([candidate] { GrabbedObjectInPlace(candidate, Owner::Enemy).Invoke(); });
}
