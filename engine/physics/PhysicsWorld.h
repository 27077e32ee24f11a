#pragma once
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"
#include "engine/servers/PhysicsServer.h"

namespace engine {

class Application;
class Collider;
class Rigidbody;
class Scene;

/// Keeps a physics server in step with the scene's Rigidbody and Collider components. Each fixed step
/// it applies pending changes (bodies added, removed or regrouped), pushes transforms moved by code or
/// tweens, simulates, writes dynamic bodies back to their transforms, then delivers contact hooks.
class PhysicsWorld {
public:
    PhysicsWorld(Scene& scene, std::unique_ptr<PhysicsServer> server, const PhysicsSettings& settings);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The installed world (nullptr when none).
    static PhysicsWorld* Current();

    PhysicsServer& Server() { return *server_; }
    const PhysicsSettings& Settings() const { return settings_; }
    void SetGravity(const Vector3& gravity);
    void SetLayersCollide(int a, int b, bool collide);

    /// One fixed step of `dt` seconds.
    void Step(float dt);
    /// Applies pending changes and pushes moved transforms without stepping (queries call it).
    void SyncTransforms();
    /// Builds, regroups and removes bodies after components came, went or changed.
    void ApplyChanges() {
        if (structureDirty_) Rebuild();
    }
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      uint32_t layerMask, bool hitTriggers);

    // Components report themselves.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// A collider's size, offset or trigger switch changed.
    void ShapeChanged(Collider& collider);
    /// A Rigidbody switched between kinematic and dynamic.
    void KinematicChanged(Rigidbody& body);
    /// The body of a Rigidbody, building pending bodies first; none when it is not in this world.
    PhysicsBodyId BodyOf(const Rigidbody& body);

    /// Bodies the server holds (tests and diagnostics).
    size_t BodyCount() const { return bodies_.size(); }
    const PhysicsContacts& Contacts() const { return contacts_; }

private:
    struct Wanted {
        Rigidbody* rigidbody = nullptr;
        Collider* owner = nullptr;
        Rigidbody* attached = nullptr;
        std::vector<Collider*> colliders;
    };
    void Rebuild();
    std::vector<Wanted> WantedBodies() const;
    void Create(const Wanted& wanted);
    void Destroy(PhysicsBody& body);
    std::vector<PhysicsShape> ShapesOf(PhysicsBody& body);
    ColliderPlacement PlacementOf(const PhysicsBody& body, const Collider& collider) const;
    void Push(PhysicsBody& body);
    void RecordVersions(PhysicsBody& body);
    void WriteBack();
    PhysicsBody* Find(PhysicsBodyId id);

    Scene& scene_;
    std::unique_ptr<PhysicsServer> server_;
    PhysicsSettings settings_;
    std::vector<Rigidbody*> rigidbodies_;  // registration order
    std::vector<Collider*> colliders_;     // registration order
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::unordered_map<uint32_t, PhysicsBody*> byId_;
    PhysicsContacts contacts_;
    PhysicsContacts::FindBody find_;
    bool structureDirty_ = false;
};

/// Creates the physics world on `server` with the project's settings (content/project.json) and has
/// the application step it at every fixed step.
PhysicsWorld& InstallPhysics(Application& app, std::unique_ptr<PhysicsServer> server);
PhysicsWorld& InstallPhysics(Application& app, std::unique_ptr<PhysicsServer> server,
                             const PhysicsSettings& settings);

}  // namespace engine
