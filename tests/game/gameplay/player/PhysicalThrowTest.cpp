/*
 * Plays one throw from grab to flight with a real Bullet server behind the aiming rig. Events
 * drive the whole sequence: the grabbed-object event begins aiming, one tap fixes the angle, a
 * second fixes the force, and the next frame releases the ball. The steps between the events let
 * the sweeps move, so the order of taps and steps matters. The check then compares the body's
 * velocity with the impulse computed from the fixed angle and force.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/ObjectThrower.h"
#include "game/gameplay/player/SetThrowingAngle.h"
#include "game/gameplay/player/SetThrowingForce.h"
#include "game/gameplay/player/ThrowerTrigger.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/player/AimingRig.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;

// The held object leaves the hand as a Bullet body with the impulse of the fixed angle and force.
class PhysicalThrowTest : public test::WorldTest, protected test::OwnedAimingVariables {
protected:
    void SetUp() override {
        engine::ApplicationSettings s;
        s.fixedDeltaTime = 1.0f / 60.0f;
        MakeWorld(s);
        engine::PhysicsSettings physics;
        // Without gravity the launch velocity does not change in flight, so it can still be
        // compared 30 steps after the throw.
        physics.gravity = Vector3(0, 0, 0);
        engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(), physics);
        minForce->Value = 4;
        maxForce->Value = 6;
        test::BuildAimingRig(GetScene(), Variables(), 0.0f);
    }
};

TEST_F(PhysicalThrowTest, TheHeldBodyBecomesDynamicAndFliesAlongTheImpulse) {
    engine::SceneObject& ball = GetScene().CreateObject("Ball");
    auto* body = ball.AddComponent<engine::Rigidbody>();
    body->SetMass(2);
    body->SetIsKinematic(true);
    ball.AddComponent<engine::SphereCollider>();
    Step();
    grabbed->Value = &ball;
    GrabbedObjectInPlace(engine::Ref<engine::SceneObject>(ball), Owner::Player).Invoke();
    Step(7);
    TapDetected({1, 1}, false).Invoke();
    Step(3);
    TapDetected({1, 1}, false).Invoke();
    Step();  // the throw
    EXPECT_FALSE(body->IsKinematic());
    Step(30);
    // An impulse changes velocity by impulse over mass, and the ball's mass is 2, hence the
    // division by 2. Changing SetMass means changing this divisor too.
    Vector3 expected =
        ObjectThrower::ThrowImpulse(Vector3::Forward(), angle->Value, 0, force->Value) / 2;  // m/s
    EXPECT_NEAR((body->Velocity() - expected).Magnitude(), 0, 1e-3f);
    EXPECT_GT(Vector3::Dot(ball.GetTransform().Position(), expected), 0) << "it moved along the throw";
}

}  // namespace
