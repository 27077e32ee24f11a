#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// A body inside a physics server; the default value is no body. A handle of a destroyed body is
/// stale: every call with it is ignored (getters answer zero).
struct PhysicsBodyId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const PhysicsBodyId&) const = default;
};

enum class PhysicsShapeType { Box, Sphere, Capsule, ConvexHull };

/// One collision shape of a body, placed in the body's frame. Sizes are final (scale already applied).
struct PhysicsShape {
    PhysicsShapeType type = PhysicsShapeType::Box;
    Vector3 center;                         ///< offset from the body's origin, body frame, metres
    Quaternion rotation;                    ///< orientation relative to the body
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};  ///< box
    float radius = 0.5f;                    ///< sphere and capsule
    float height = 2;                       ///< capsule: full length, caps included
    int axis = 1;                           ///< capsule: 0 x, 1 y, 2 z
    std::vector<Vector3> points;            ///< convex hull: vertices in the shape's frame
    uint32_t tag = 0;                       ///< caller's id, reported with contacts and ray hits
};

/// Static bodies never move; kinematic bodies follow poses set from outside and push dynamic ones;
/// dynamic bodies are moved by the simulation.
enum class PhysicsBodyType { Static, Kinematic, Dynamic };

struct PhysicsBodyDesc {
    PhysicsBodyType type = PhysicsBodyType::Static;
    bool trigger = false;  ///< reports overlaps, never pushes or is pushed
    Vector3 position;
    Quaternion rotation;
    std::vector<PhysicsShape> shapes;
    float mass = 1;             ///< kg, dynamic bodies
    float drag = 0;             ///< linear velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;  ///< angular velocity decays as exp(-angularDrag * t)
    bool useGravity = true;
    bool continuous = false;  ///< swept collision detection for fast small bodies
    int layer = 0;            ///< 0..31, filtered by the layer collision masks
};

struct PhysicsPose {
    Vector3 position;
    Quaternion rotation;
};

/// One point of contact between bodies a and b of a pair.
struct PhysicsContactPoint {
    Vector3 point;         ///< world space: between the surfaces, or on b's while they are apart
    Vector3 normal;        ///< unit, world space, pointing from b towards a
    float separation = 0;  ///< metres; negative while the surfaces overlap
    float impulse = 0;     ///< impulse the solver applied at this point in the last step, N*s
    uint32_t tagA = 0;     ///< tag of the shape of a that touches
    uint32_t tagB = 0;     ///< tag of the shape of b that touches
};

/// Two bodies near or in contact after the last step; points[first, first + count) of ContactPoints().
struct PhysicsContactPair {
    PhysicsBodyId a, b;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
};

struct PhysicsRayHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    PhysicsBodyId body;
    uint32_t tag = 0;  ///< tag of the shape hit
};

/// Backend interface of the rigid body simulation; implementations live in engine/drivers/.
/// Poses are those of the body's origin (the scene object), whatever its centre of mass.
class PhysicsServer {
public:
    virtual ~PhysicsServer() = default;

    virtual PhysicsBodyId CreateBody(const PhysicsBodyDesc& desc) = 0;
    virtual void DestroyBody(PhysicsBodyId id) = 0;
    virtual bool IsValid(PhysicsBodyId id) const = 0;

    /// Replaces every shape of the body (mass properties follow).
    virtual void SetShapes(PhysicsBodyId id, std::span<const PhysicsShape> shapes) = 0;
    /// Switches between static, kinematic and dynamic; every switch clears the velocities.
    virtual void SetType(PhysicsBodyId id, PhysicsBodyType type) = 0;
    virtual PhysicsBodyType GetType(PhysicsBodyId id) const = 0;
    virtual void SetMass(PhysicsBodyId id, float mass) = 0;
    virtual void SetDrag(PhysicsBodyId id, float drag, float angularDrag) = 0;
    virtual void SetUseGravity(PhysicsBodyId id, bool useGravity) = 0;
    virtual void SetContinuous(PhysicsBodyId id, bool continuous) = 0;
    virtual void SetLayer(PhysicsBodyId id, int layer) = 0;
    virtual void SetTrigger(PhysicsBodyId id, bool trigger) = 0;

    /// Static and dynamic bodies jump there; kinematic bodies move there during the next step
    /// (pushing what is in the way) unless `teleport` is set.
    virtual void SetPose(PhysicsBodyId id, const PhysicsPose& pose, bool teleport = false) = 0;
    virtual PhysicsPose GetPose(PhysicsBodyId id) const = 0;

    virtual Vector3 GetVelocity(PhysicsBodyId id) const = 0;
    virtual void SetVelocity(PhysicsBodyId id, const Vector3& velocity) = 0;
    /// Radians per second about each world axis.
    virtual Vector3 GetAngularVelocity(PhysicsBodyId id) const = 0;
    virtual void SetAngularVelocity(PhysicsBodyId id, const Vector3& velocity) = 0;
    /// Instant change of momentum (N*s) through the centre of mass.
    virtual void ApplyImpulse(PhysicsBodyId id, const Vector3& impulse) = 0;
    /// Instant change of momentum at a world point (also changes the spin).
    virtual void ApplyImpulseAtPoint(PhysicsBodyId id, const Vector3& impulse, const Vector3& point) = 0;
    /// Force (N) acting through the whole next step.
    virtual void ApplyForce(PhysicsBodyId id, const Vector3& force) = 0;
    virtual void ApplyForceAtPoint(PhysicsBodyId id, const Vector3& force, const Vector3& point) = 0;
    /// Torque (N*m) acting through the whole next step.
    virtual void ApplyTorque(PhysicsBodyId id, const Vector3& torque) = 0;
    virtual void ApplyTorqueImpulse(PhysicsBodyId id, const Vector3& impulse) = 0;

    virtual bool IsSleeping(PhysicsBodyId id) const = 0;
    virtual void Sleep(PhysicsBodyId id) = 0;
    virtual void WakeUp(PhysicsBodyId id) = 0;

    virtual void SetGravity(const Vector3& gravity) = 0;
    virtual Vector3 GetGravity() const = 0;
    /// Bit j of `mask` set: bodies on `layer` and on layer j meet. Keep the matrix symmetric.
    virtual void SetLayerCollisionMask(int layer, uint32_t mask) = 0;
    /// A body sleeps after resting below these speeds (m/s, rad/s) for a while.
    virtual void SetSleepThresholds(float linear, float angular) = 0;

    /// Advances the simulation by one step of `dt` seconds.
    virtual void Step(float dt) = 0;
    /// Pairs of bodies with contact points after the last step (static-only and kinematic-only pairs
    /// are never reported unless a trigger is involved). Valid until the next Step.
    virtual std::span<const PhysicsContactPair> ContactPairs() const = 0;
    virtual std::span<const PhysicsContactPoint> ContactPoints() const = 0;

    /// Closest hit along the ray within maxDistance on the layers of layerMask.
    virtual std::optional<PhysicsRayHit> Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) const = 0;
};

}  // namespace engine
