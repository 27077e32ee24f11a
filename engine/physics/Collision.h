#pragma once
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    Vector3 point;         ///< world space, between the two surfaces
    Vector3 normal;        ///< unit, pointing from the other collider towards this one
    float separation = 0;  ///< metres; negative while they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// The record of a contact handed to OnCollisionEnter/Stay/Exit, describing the other side. It holds
/// weak references only, so it may be kept (in an event record) after the objects are gone.
struct Collision {
    Ref<Collider> collider;        ///< the other collider (from the first contact point)
    Ref<Rigidbody> rigidbody;      ///< the other collider's body; none when it is static
    Ref<SceneObject> sceneObject;  ///< the other body's object, else the other collider's object
    /// Velocity of the other body relative to this one just before the step that reported the contact.
    Vector3 relativeVelocity;
    /// Total impulse the solver applied to this side in that step, N*s.
    Vector3 impulse;
    /// Deepest point first; empty for exits.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
    /// The other object's transform (nullptr once it is destroyed).
    Transform* GetTransform() const;
};

}  // namespace engine
