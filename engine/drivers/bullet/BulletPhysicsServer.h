/*
 * Declares a physics server that hands out ids instead of Bullet objects. Find turns an id into
 * its Body, and IsValid is that lookup tested for null. Bodies live in slots_ and the Bullet world
 * behind a pointer, so forward declarations are enough here. Contacts are read through spans over
 * vectors the server owns.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/servers/PhysicsServer.h"

class btRigidBody;

namespace engine::bullet {

class BulletWorld;
class BulletShape;

/// PhysicsServer on a Bullet discrete dynamics world. Every body is a btRigidBody (static ones with
/// zero mass); triggers are bodies without contact response.
class BulletPhysicsServer final : public PhysicsServer {
public:
    BulletPhysicsServer();
    // Must be defined where Body and BulletWorld are complete types, because destroying the
    // unique_ptr members deletes them.
    ~BulletPhysicsServer() override;

    PhysicsBodyId CreateBody(const PhysicsBodyDesc& desc) override;
    void DestroyBody(PhysicsBodyId id) override;
    bool IsValid(PhysicsBodyId id) const override { return Find(id) != nullptr; }

    void SetShapes(PhysicsBodyId id, std::span<const PhysicsShape> shapes) override;
    void SetType(PhysicsBodyId id, PhysicsBodyType type) override;
    PhysicsBodyType GetType(PhysicsBodyId id) const override;
    void SetMass(PhysicsBodyId id, float mass) override;
    void SetDrag(PhysicsBodyId id, float drag, float angularDrag) override;
    void SetUseGravity(PhysicsBodyId id, bool useGravity) override;
    void SetContinuous(PhysicsBodyId id, bool continuous) override;
    void SetLayer(PhysicsBodyId id, int layer) override;
    void SetTrigger(PhysicsBodyId id, bool trigger) override;

    void SetPose(PhysicsBodyId id, const PhysicsPose& pose, bool teleport = false) override;
    PhysicsPose GetPose(PhysicsBodyId id) const override;

    Vector3 GetVelocity(PhysicsBodyId id) const override;
    void SetVelocity(PhysicsBodyId id, const Vector3& velocity) override;
    Vector3 GetAngularVelocity(PhysicsBodyId id) const override;
    void SetAngularVelocity(PhysicsBodyId id, const Vector3& velocity) override;
    void ApplyImpulse(PhysicsBodyId id, const Vector3& impulse) override;
    void ApplyImpulseAtPoint(PhysicsBodyId id, const Vector3& impulse, const Vector3& point) override;
    void ApplyForce(PhysicsBodyId id, const Vector3& force) override;
    void ApplyForceAtPoint(PhysicsBodyId id, const Vector3& force, const Vector3& point) override;
    void ApplyTorque(PhysicsBodyId id, const Vector3& torque) override;
    void ApplyTorqueImpulse(PhysicsBodyId id, const Vector3& impulse) override;

    bool IsSleeping(PhysicsBodyId id) const override;
    void Sleep(PhysicsBodyId id) override;
    void WakeUp(PhysicsBodyId id) override;

    void SetGravity(const Vector3& gravity) override;
    Vector3 GetGravity() const override { return gravity_; }
    void SetLayerCollisionMask(int layer, uint32_t mask) override;
    void SetSleepThresholds(float linear, float angular) override;

    void Step(float dt) override;
    // The span points straight into pairs_, so it holds only until that vector next changes; copy
    // the pairs to keep them longer.
    std::span<const PhysicsContactPair> ContactPairs() const override { return pairs_; }
    std::span<const PhysicsContactPoint> ContactPoints() const override { return points_; }

    std::optional<PhysicsRayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                         uint32_t layerMask, bool hitTriggers) const override;

private:
    struct Body;
    // Gives null for an id that is not valid, so test the result before use. The Body is mutable
    // even though the method is const.
    Body* Find(PhysicsBodyId id) const;
    PhysicsBodyId IdOf(int slot) const;
    // Configure needs the body out of the world, so a change that goes through it runs between
    // RemoveFromWorld and this call.
    void AddToWorld(Body& b);
    void RemoveFromWorld(Body& b);
    /// Applies type, mass, gravity and flags to the Bullet body (it must be out of the world).
    void Configure(Body& b);
    void ConfigureContinuous(Body& b);
    void GatherContacts();

    std::unique_ptr<BulletWorld> world_;
    // Each Body has its own allocation, so pointers from Find survive growth of the vector.
    // Declared after world_, so it is destroyed first.
    std::vector<std::unique_ptr<Body>> slots_;
    std::vector<int> freeSlots_;
    // Valid indices are 0 to 31. There is no initialiser here, so an entry has no defined value
    // until it is written.
    std::array<uint32_t, 32> layerMasks_;
    Vector3 gravity_{0, -9.81f, 0};
    float sleepLinear_ = 0.05f;
    float sleepAngular_ = 0.1f;
    std::vector<PhysicsContactPair> pairs_;
    std::vector<PhysicsContactPoint> points_;
    struct KeyedPoint {
        uint64_t key;
        PhysicsContactPoint point;
    };
    // Each point carries its key with it, so reordering the entries cannot separate the two.
    std::vector<KeyedPoint> scratch_;
};

}  // namespace engine::bullet
