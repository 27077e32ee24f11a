/*
 * Holds enemy objects at the hand by adding a FollowVector3Variable at the spawn and taking it off
 * at the throw, so that EnemyAI's flight alone moves the object.
 */
#include "game/gameplay/enemy/SnapEnemyObjectToHoldPoint.h"

#include "engine/scene/Scene.h"
#include "game/gameplay/objects/FollowVector3Variable.h"
#include "game/gameplay/player/Grabbable.h"

void SnapEnemyObjectToHoldPoint::Awake() {
    subscriptions_.Subscribe<ObjectSpawned>(this, &SnapEnemyObjectToHoldPoint::OnObjectSpawned);
    subscriptions_.Subscribe<ObjectThrowed>(this, &SnapEnemyObjectToHoldPoint::OnObjectThrowed);
}

void SnapEnemyObjectToHoldPoint::OnObjectSpawned(const ObjectSpawned& e) {
    if (!e.SpawnedObject) return;
    auto* grabbable = e.SpawnedObject->GetComponent<Grabbable>();
    // Without a Grabbable there is no owner to test, so such objects are left alone, as are the
    // player's.
    if (!grabbable || grabbable->Owner() != Owner::Enemy) return;
    auto* follower = e.SpawnedObject->AddComponent<FollowVector3Variable>();
    follower->SetFollowPoint(_holdPoint.Get());
    follower->SetOffset(engine::Vector3());
}

void SnapEnemyObjectToHoldPoint::OnObjectThrowed(const ObjectThrowed& e) {
    // The side comes from the event here, because EnemyObjectFilter removes the Grabbable marker
    // at the grab.
    if (e.Owner != Owner::Enemy || !e.ThrowedObject) return;
    if (auto* follower = e.ThrowedObject->GetComponent<FollowVector3Variable>()) {
        // The flight starts at once; a follower waiting for its removal must not pull the object back.
        follower->SetEnabled(false);
        GetScene().Destroy(*follower);
    }
}
