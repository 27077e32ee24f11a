#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/servers/PhysicsServer.h"

namespace engine {

/// How AddForce treats its vector: a force or an acceleration acting through the next step, or an
/// instant change of momentum (Impulse, N*s) or of velocity (VelocityChange, m/s).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Swept (continuous) detection keeps fast, small bodies from passing through thin ones.
enum class CollisionDetectionMode { Discrete, Continuous };

/// Puts its object under the physics simulation. Colliders on the object and on descendants without a
/// body of their own make up its shape; the centre of mass is the centre of those shapes. A kinematic
/// body follows its transform (tweens, code) and pushes dynamic bodies; a dynamic body is moved by the
/// simulation, which writes its placement back to the transform after each step.
class Rigidbody : public Component {
public:
    template <class V>
    void Describe(V& v) {
        v("mass", mass);
        v("drag", drag);
        v("angularDrag", angularDrag);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("collisionDetectionMode", collisionDetectionMode);
    }

    /// kg
    float Mass() const { return mass; }
    void SetMass(float kg);
    /// Linear velocity decays as exp(-drag * t).
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    /// Switches between following the transform and being simulated; either way clears the velocities.
    void SetIsKinematic(bool value);
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// m/s, world space.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// rad/s about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    /// Through the centre of mass; ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// At a world point, so it also spins the body; ignored while kinematic.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// World placement of the body as the simulation last saw it (or the transform's before that).
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Moves the object; a kinematic body sweeps there in the next step, pushing what is in the way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// The body, built now if the world has pending changes; none without a world.
    PhysicsBodyId Body() const;
    PhysicsServer* Server() const;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Throws are fast and small; swept detection is cheap in practice, so it is on unless data says not.
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Continuous;

    // Velocity set before the body exists (object inactive or no world yet); applied when it is built.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    PhysicsBodyId body_;
    bool registered_ = false;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::ForceMode, {{"Force", engine::ForceMode::Force},
                                     {"Acceleration", engine::ForceMode::Acceleration},
                                     {"Impulse", engine::ForceMode::Impulse},
                                     {"VelocityChange", engine::ForceMode::VelocityChange}});
SPLAT_ENUM_NAMES(engine::CollisionDetectionMode,
                 {{"Discrete", engine::CollisionDetectionMode::Discrete},
                  {"Continuous", engine::CollisionDetectionMode::Continuous}});
