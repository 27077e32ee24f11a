/*
 * Strips the self-movement from its object at the first grab, then removes itself, as its work is
 * done.
 */
#include "game/gameplay/player/TrrowableGrabbedController.h"

#include "engine/scene/Scene.h"

void TrrowableGrabbedController::Awake() {
    _staticMove = GetComponent<StaticMoveController>();
    _destroyAfterTime = GetComponent<DestroyAfterTime>();
    subscriptions_.Subscribe<ObjectGrabbed>(this, &TrrowableGrabbedController::OnObjectGrabbed);
}

void TrrowableGrabbedController::OnObjectGrabbed(const ObjectGrabbed& e) {
    // Without a StaticMoveController found in Awake nothing is removed, and a time limit stays in
    // force.
    if (!(e.GrabbedObject == &GetSceneObject()) || !_staticMove) return;
    engine::Scene& scene = GetScene();
    if (_destroyAfterTime) scene.Destroy(*_destroyAfterTime);
    scene.Destroy(*_staticMove);
    scene.Destroy(*this);
}
