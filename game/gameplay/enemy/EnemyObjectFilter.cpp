/*
 * Finds an object the enemy can grab and removes the Grabbable marker from whatever ObjectGrabbed
 * names, whichever side grabbed it. The marker is the record of what is still free: GetObject
 * reads it and OnObjectGrabbed takes it away.
 */
#include "game/gameplay/enemy/EnemyObjectFilter.h"

#include "engine/scene/Scene.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/Throwable.h"

void EnemyObjectFilter::Awake() {
    subscriptions_.Subscribe<ObjectGrabbed>(this, &EnemyObjectFilter::OnObjectGrabbed);
}

engine::Ref<engine::SceneObject> EnemyObjectFilter::GetObject() {
    for (Grabbable* grabbable : GetScene().FindObjectsOfType<Grabbable>()) {
        // A marker switched off by a grab earlier this frame is still waiting for its removal.
        if (!grabbable->Enabled() || grabbable->Owner() != Owner::Enemy) continue;
        engine::SceneObject& object = grabbable->GetSceneObject();
        // An enemy-owned grabbable without a Throwable is passed over and the search goes on.
        if (object.GetComponent<Throwable>()) return engine::Ref<engine::SceneObject>(object);
    }
    return nullptr;
}

void EnemyObjectFilter::OnObjectGrabbed(const ObjectGrabbed& e) {
    if (!e.GrabbedObject) return;
    if (auto* grabbable = e.GrabbedObject->GetComponent<Grabbable>()) {
        grabbable->SetEnabled(false);
        GetScene().Destroy(*grabbable);
    }
}
