#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/servers/PhysicsServer.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a collider's shape sits in its body's frame; a change means the shapes are rebuilt.
struct ColliderPlacement {
    Vector3 center;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    bool operator==(const ColliderPlacement&) const = default;
};

/// The world's record of one server body: a Rigidbody with its solid colliders, or one collider on its
/// own (a static collider, or a trigger volume). Pointers are cleared when a component leaves the world;
/// the record itself is dropped at the next rebuild.
struct PhysicsBody {
    PhysicsBodyId id;
    Rigidbody* rigidbody = nullptr;    ///< set for the body of a Rigidbody
    Collider* owner = nullptr;         ///< set for the body of a single collider
    Rigidbody* attached = nullptr;     ///< the Rigidbody a trigger volume moves with, if any
    Transform* transform = nullptr;    ///< whose placement the body has
    std::vector<Collider*> colliders;  ///< shape tag i is colliders[i]
    std::vector<ColliderPlacement> placements;
    std::vector<uint64_t> colliderVersions;
    uint64_t version = 0;  ///< transform version the server has seen
    PhysicsBodyType type = PhysicsBodyType::Static;
    int layer = 0;
    bool trigger = false;
    bool shapesDirty = false;
    Vector3 velocityBeforeStep;

    /// The Rigidbody that contacts of this body report (its own or the one a trigger moves with).
    Rigidbody* EventRigidbody() const { return rigidbody ? rigidbody : attached; }
    bool Orphaned() const { return !rigidbody && !owner; }
};

}  // namespace engine
