/*
 * Puts the body and collider components into the type registry under string names, with Collider
 * given as the second type for the four concrete shapes.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<Rigidbody>("Rigidbody");
    TypeRegistry::Register<Collider>("Collider");
    TypeRegistry::Register<BoxCollider, Collider>("BoxCollider");
    TypeRegistry::Register<SphereCollider, Collider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider, Collider>("CapsuleCollider");
    TypeRegistry::Register<MeshCollider, Collider>("MeshCollider");
}

}  // namespace engine
