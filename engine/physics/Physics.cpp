/*
 * Forwards static queries and settings to the current PhysicsWorld, fetched anew on each call. The
 * ray casts all funnel into the first overload, which settles the trigger choice before asking the
 * world. Without a world, setters do nothing and getters give fixed answers.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return false;
    // An explicit Collide or Ignore overrides the project setting; queriesHitTriggers is consulted
    // only for UseGlobal.
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && w->Settings().queriesHitTriggers);
    auto result = w->Raycast(origin, direction, maxDistance, layerMask.value, hitTriggers);
    // On a miss hit keeps whatever the caller had in it, so it is meaningful only after a true
    // result.
    if (!result) return false;
    hit = *result;
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this reports the default gravity, even after a SetGravity call, which is
    // dropped in that case.
    return w ? w->Settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // LayersCollide indexes an array and shifts by the layer without checking, so the range 0 to
    // 31 is enforced here.
    if (!w || a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !w->Settings().LayersCollide(a, b);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

Transform* RaycastHit::GetTransform() const {
    // The collider may be gone by the time the hit is read, hence the null result.
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

Transform* Collision::GetTransform() const {
    SceneObject* o = sceneObject.Get();
    return o ? &o->GetTransform() : nullptr;
}

}  // namespace engine
