/*
 * Detaches a companion object from its throwable at start and removes it with a short shrink once
 * that throwable is grabbed.
 */
#include "game/gameplay/player/Unparent.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

void Unparent::Awake() {
    subscriptions_.Subscribe<ObjectGrabbed>(this, &Unparent::OnObjectGrabbed);
}

void Unparent::Start() {
    // Becoming a sibling of the throwable ends the inherited movement; passing true keeps the
    // world placement.
    if (_mainSceneObject) GetTransform().SetParent(_mainSceneObject->GetTransform().Parent(), true);
}

void Unparent::OnObjectGrabbed(const ObjectGrabbed& e) {
    if (!_mainSceneObject || !(e.GrabbedObject == _mainSceneObject)) return;
    engine::Ref<engine::SceneObject> self(GetSceneObject());
    engine::Tween::Scale(GetTransform(), engine::Vector3(0.1f, 0.1f, 0.1f), 0.5f).OnComplete([self] {
        // The object may be destroyed during the half second of shrinking, so the reference is
        // tested again.
        if (self) self->GetScene().Destroy(*self);
    });
}
