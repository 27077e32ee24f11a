#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray cast struck.
struct RaycastHit {
    Vector3 point;       ///< world space
    Vector3 normal;      ///< unit surface normal at the point, facing the ray
    float distance = 0;  ///< from the ray's origin, metres
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  ///< the collider's body; none for static colliders

    /// The struck collider's transform (nullptr once it is destroyed).
    Transform* GetTransform() const;
};

}  // namespace engine
