/*
 * Gives physics tests a world that runs on the Bullet server, builders for common objects and a
 * component that stores contact hooks. SetUp makes the world with default settings; a test that
 * needs other settings calls MakePhysicsWorld again before it creates its objects.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

namespace test {

/// Records every contact hook it receives; `onEnter` and `onTriggerEnter` run inside the hook.
class ContactRecorder : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        // Stored before the callback runs, so a callback already finds the current contact in the
        // list.
        enters.push_back(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { stays.push_back(c); }
    void OnCollisionExit(const engine::Collision& c) override { exits.push_back(c); }
    void OnTriggerEnter(engine::Collider& other) override {
        triggerEnters.emplace_back(&other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { triggerStays.emplace_back(&other); }
    void OnTriggerExit(engine::Collider& other) override { triggerExits.emplace_back(&other); }

    std::vector<engine::Collision> enters, stays, exits;
    std::vector<engine::Ref<engine::Collider>> triggerEnters, triggerStays, triggerExits;
    std::function<void(const engine::Collision&)> onEnter;
    std::function<void(engine::Collider&)> onTriggerEnter;
};

/// A headless world with real Bullet physics stepping once per 1/60 s frame.
class PhysicsTest : public WorldTest {
protected:
    void SetUp() override { MakePhysicsWorld({}); }

    void MakePhysicsWorld(const engine::PhysicsSettings& settings) {
        engine::ApplicationSettings s;
        // With the step as long as a frame, Step(n) advances the simulation by n / 60 seconds,
        // which the expected values in the tests build on.
        s.fixedDeltaTime = 1.0f / 60.0f;
        MakeWorld(s);
        // World() reads this pointer, so it is renewed with the world; a reference taken before a
        // second call belongs to the earlier world.
        world_ =
            &engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(), settings);
    }

    engine::PhysicsWorld& World() { return *world_; }

    /// A static floor 20 x 1 x 30 m whose top face is y = 0.
    engine::SceneObject& Floor() {
        engine::SceneObject& o = GetScene().CreateObject("Floor");
        // The box is centred on its object, so the top lies at -0.5 + 1 / 2 = 0. It has no
        // Rigidbody, which keeps it static, and it ends at x = ±10 and z = ±15.
        o.GetTransform().SetPosition({0, -0.5f, 0});
        o.AddComponent<engine::BoxCollider>()->SetSize({20, 1, 30});
        return o;
    }

    // The position is the centre of the sphere, so a ball at rest on the floor has y equal to its
    // radius, 0.15 by default.
    engine::SceneObject& Ball(const engine::Vector3& position, float radius = 0.15f, float mass = 0.3f) {
        engine::SceneObject& o = GetScene().CreateObject("Ball");
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::Rigidbody>()->SetMass(mass);
        o.AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return o;
    }

private:
    engine::PhysicsWorld* world_ = nullptr;
};

}  // namespace test
