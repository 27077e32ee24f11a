/*
 * Adds a collider to the current physics world on enable, removes it on disable and passes shape
 * edits on; without a world these steps are skipped.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->ShapeChanged(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Pending changes are applied first, so attached_ is read after the world has handled them.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->ApplyChanges();
    return attached_.Get();
}

}  // namespace engine
