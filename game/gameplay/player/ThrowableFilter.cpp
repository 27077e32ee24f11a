/*
 * Picks the object the player can grab next by searching the scene anew on each request, so no
 * candidate list has to be kept up to date. The search runs over Grabbable components, and the
 * grab event removes that component, which is what takes an object out of later searches.
 */
#include "game/gameplay/player/ThrowableFilter.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/Throwable.h"

void ThrowableFilter::Awake() {
    subscriptions_.Subscribe<ObjectGrabbed>(this, &ThrowableFilter::OnObjectGrabbed);
}

engine::Ref<engine::SceneObject> ThrowableFilter::GetObject() {
    std::vector<engine::SceneObject*> candidates;
    for (Grabbable* grabbable : GetScene().FindObjectsOfType<Grabbable>()) {
        engine::SceneObject& object = grabbable->GetSceneObject();
        // An enemy-owned object or one without Throwable is passed over, however near it is.
        if (grabbable->Owner() == Owner::Player && object.GetComponent<Throwable>())
            candidates.push_back(&object);
    }
    const engine::Vector3 grabPoint = _grabPoint->Value;
    auto distance = [&](engine::SceneObject* o) {
        // Squared lengths order the same way as lengths, so no square root is needed.
        return (o->GetTransform().Position() - grabPoint).SqrMagnitude();
    };
    // Equal distances keep the scene's order.
    auto nearest = std::min_element(candidates.begin(), candidates.end(),
                                    [&](auto* a, auto* b) { return distance(a) < distance(b); });
    return nearest == candidates.end() ? nullptr : engine::Ref<engine::SceneObject>(*nearest);
}

void ThrowableFilter::OnObjectGrabbed(const ObjectGrabbed& e) {
    if (!e.GrabbedObject) return;
    // Just the Grabbable component goes; the object itself stays in the scene to be held and
    // thrown.
    if (auto* grabbable = e.GrabbedObject->GetComponent<Grabbable>()) GetScene().Destroy(*grabbable);
}
