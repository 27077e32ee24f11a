/*
 * Forwards a component's physics settings, velocities and forces to its body on the server.
 * Setters store the value in the field first and then ask Body(), which may build the body on the
 * spot from those fields; if there is none, the stored value waits until one is created.
 * Velocities live in velocity_ and angularVelocity_ only until a body exists, and on the server
 * afterwards. Moves go through the transform instead, and the world picks them up at its next
 * sync.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Rigidbody::OnEnable() {
    // Without a world nothing happens here; the world's constructor later collects components that
    // are already enabled.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

// Callers ask Body() first: a valid id implies a world and a registered component, so the pointer
// is then not null.
PhysicsServer* Rigidbody::Server() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && registered_ ? &w->Server() : nullptr;
}

PhysicsBodyId Rigidbody::Body() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->BodyOf(*this) : PhysicsBodyId{};
}

void Rigidbody::SetMass(float kg) {
    // The lower limit keeps the mass above zero, since AddForce divides by it: SetMass(0) stores
    // 0.0001.
    mass = std::max(kg, 1e-4f);
    if (PhysicsBodyId id = Body()) Server()->SetMass(id, mass);
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    // The server takes both drags in one call, so the unchanged one is sent along.
    if (PhysicsBodyId id = Body()) Server()->SetDrag(id, drag, angularDrag);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (PhysicsBodyId id = Body()) Server()->SetDrag(id, drag, angularDrag);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (PhysicsBodyId id = Body()) Server()->SetUseGravity(id, value);
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again returns here and leaves any stored velocities alone.
    if (isKinematic == value) return;
    isKinematic = value;
    velocity_ = angularVelocity_ = Vector3::Zero();
    if (Body()) PhysicsWorld::Current()->KinematicChanged(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode = mode;
    if (PhysicsBodyId id = Body()) Server()->SetContinuous(id, mode == CollisionDetectionMode::Continuous);
}

Vector3 Rigidbody::Velocity() const {
    PhysicsBodyId id = Body();
    return id ? Server()->GetVelocity(id) : velocity_;
}

// Without a body the velocity is kept for the one to come, unless the component is kinematic, in
// which case it is dropped.
void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (PhysicsBodyId id = Body())
        Server()->SetVelocity(id, velocity);
    else if (!isKinematic)
        velocity_ = velocity;
}

Vector3 Rigidbody::AngularVelocity() const {
    PhysicsBodyId id = Body();
    return id ? Server()->GetAngularVelocity(id) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (PhysicsBodyId id = Body())
        Server()->SetAngularVelocity(id, velocity);
    else if (!isKinematic)
        angularVelocity_ = velocity;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    PhysicsBodyId id = Body();
    // An impulse of 10 on a mass of 2 adds 5 to the starting velocity. Force and Acceleration act
    // over a step, so without a body they are dropped.
    if (!id) {
        // No body yet: only instant changes can be kept, as a velocity to start with.
        if (mode == ForceMode::Impulse)
            velocity_ += force / mass;
        else if (mode == ForceMode::VelocityChange)
            velocity_ += force;
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            Server()->ApplyForce(id, force);
            break;
        case ForceMode::Acceleration:
            // The server takes forces, so an acceleration is multiplied by mass: 3 on a mass of 2
            // becomes a force of 6. VelocityChange is turned into an impulse the same way.
            Server()->ApplyForce(id, force * mass);
            break;
        case ForceMode::Impulse:
            Server()->ApplyImpulse(id, force);
            break;
        case ForceMode::VelocityChange:
            Server()->ApplyImpulse(id, force * mass);
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic) return;
    PhysicsBodyId id = Body();
    // Without a body the point is ignored: the push can still add starting velocity, but no spin.
    if (!id) return AddForce(force, mode);
    switch (mode) {
        case ForceMode::Force:
            Server()->ApplyForceAtPoint(id, force, position);
            break;
        case ForceMode::Acceleration:
            Server()->ApplyForceAtPoint(id, force * mass, position);
            break;
        case ForceMode::Impulse:
            Server()->ApplyImpulseAtPoint(id, force, position);
            break;
        case ForceMode::VelocityChange:
            Server()->ApplyImpulseAtPoint(id, force * mass, position);
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic) return;
    PhysicsBodyId id = Body();
    // Unlike AddForce, nothing is stored for later, whatever the mode.
    if (!id) return;
    // Acceleration and VelocityChange would need the inertia tensor; they are treated as their
    // mass-scaled counterparts.
    switch (mode) {
        case ForceMode::Force:
            Server()->ApplyTorque(id, torque);
            break;
        case ForceMode::Acceleration:
            Server()->ApplyTorque(id, torque * mass);
            break;
        case ForceMode::Impulse:
            Server()->ApplyTorqueImpulse(id, torque);
            break;
        case ForceMode::VelocityChange:
            Server()->ApplyTorqueImpulse(id, torque * mass);
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    PhysicsBodyId id = Body();
    return id && Server()->IsSleeping(id);
}

void Rigidbody::Sleep() {
    if (PhysicsBodyId id = Body()) Server()->Sleep(id);
}

void Rigidbody::WakeUp() {
    if (PhysicsBodyId id = Body()) Server()->WakeUp(id);
}

// Reads the server's pose, so after MovePosition it still gives the old place until the transforms
// are next synced.
Vector3 Rigidbody::Position() const {
    PhysicsBodyId id = Body();
    return id ? Server()->GetPose(id).position : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    PhysicsBodyId id = Body();
    return id ? Server()->GetPose(id).rotation : GetTransform().Rotation();
}

// Only the transform changes here. At the next sync a kinematic body is swept over short
// distances, while a dynamic one is teleported.
void Rigidbody::MovePosition(const Vector3& position) {
    GetTransform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    GetTransform().SetRotation(rotation);
}

}  // namespace engine
