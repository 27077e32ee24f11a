/*
 * Builds small scenes, advances them with Step and checks which contacts, trigger overlaps and ray
 * hits the physics reports. ContactRecorder components collect what each object's hooks receive,
 * and the tests compare those lists with positions and speeds worked out by hand. The lists keep
 * growing across steps, so tests that reuse a recorder clear it between rounds. Some recorders
 * also run an action inside the hook, to change the scene while contacts are being delivered.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace test {
namespace {

using namespace engine;

// At these speeds a ball could cross the 0.8 m wide capsule between two steps, so the hit has to
// come from continuous detection. One recorder on the enemy serves all the speeds.
TEST_F(PhysicsTest, FastThrowHitsAThinCapsuleInsteadOfPassingThrough) {
    SceneObject& enemy = GetScene().CreateObject("Enemy");
    enemy.GetTransform().SetPosition({0, 0.9f, 6});
    enemy.AddComponent<CapsuleCollider>()->SetRadius(0.4f);
    enemy.GetComponent<CapsuleCollider>()->SetHeight(1.8f);
    auto* hits = enemy.AddComponent<ContactRecorder>();
    for (float speed : {30.0f, 90.0f, 150.0f}) {
        SceneObject& ball = Ball({0, 0.9f, 0});
        // Without gravity the ball flies level at 0.9 m, straight at the middle of the capsule.
        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
        // An impulse is divided by the mass, so 0.3 * speed gives a ball of mass 0.3 exactly that
        // speed, for example 9 for 30 m/s.
        ball.GetComponent<Rigidbody>()->AddForce({0, 0, 0.3f * speed}, ForceMode::Impulse);
        Step(40);
        EXPECT_LT(ball.GetTransform().Position().z, 6) << speed << " m/s";
        ASSERT_EQ(hits->enters.size(), 1u) << speed << " m/s";
        EXPECT_EQ(hits->enters[0].sceneObject.Get(), &ball);
        EXPECT_NEAR(hits->enters[0].relativeVelocity.z, speed, speed * 0.01f);
        // Both the record and the ball have to go before the next throw, which starts at the same
        // place and again expects exactly one enter.
        hits->enters.clear();
        GetScene().DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, BeginContactFiresOncePerTouchAndAgainAfterSeparating) {
    SceneObject& floor = Floor();
    auto* floorHooks = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball({0, 0.5f, 0});
    auto* ballHooks = ball.AddComponent<ContactRecorder>();
    ball.GetComponent<SphereCollider>()->SetRadius(0.2f);
    // Long enough to fall and settle. The ball must come to rest without bouncing, since a bounce
    // would add an exit and a second enter.
    Step(120);
    EXPECT_EQ(ballHooks->enters.size(), 1u);
    EXPECT_EQ(floorHooks->enters.size(), 1u);
    EXPECT_TRUE(ballHooks->exits.empty());
    EXPECT_GT(ballHooks->stays.size(), 10u);

    // A velocity change ignores mass: 4 m/s upwards lifts the ball about 0.8 m, which ends the
    // contact, and the landing starts a new one.
    ball.GetComponent<Rigidbody>()->AddForce({0, 4, 0}, ForceMode::VelocityChange);
    Step(120);
    EXPECT_EQ(ballHooks->exits.size(), 1u);
    EXPECT_EQ(floorHooks->exits.size(), 1u);
    EXPECT_EQ(ballHooks->enters.size(), 2u);
    EXPECT_EQ(floorHooks->enters.size(), 2u);
}

TEST_F(PhysicsTest, ContactRecordOnKnownGeometry) {
    SceneObject& floor = Floor();
    auto* floorHooks = floor.AddComponent<ContactRecorder>();
    // Centre at 1.2 with radius 0.2 puts the underside 1 m above the floor, whose top is at y = 0.
    // The touch point is therefore (1, 0, 2).
    SceneObject& ball = Ball({1, 1.2f, 2}, 0.2f, 0.5f);
    auto* ballHooks = ball.AddComponent<ContactRecorder>();
    Step(60);
    ASSERT_EQ(ballHooks->enters.size(), 1u);
    ASSERT_EQ(floorHooks->enters.size(), 1u);
    // The same touch is recorded once from each side. In each record "this" is the side that
    // receives it, while collider, rigidbody and sceneObject describe the other one.
    const Collision& seenByBall = ballHooks->enters[0];
    const Collision& seenByFloor = floorHooks->enters[0];

    ASSERT_GE(seenByBall.ContactCount(), 1);
    const ContactPoint& p = seenByBall.GetContact(0);
    EXPECT_NEAR(p.point.x, 1, 0.02f);
    EXPECT_NEAR(p.point.y, 0, 0.02f);
    EXPECT_NEAR(p.point.z, 2, 0.02f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "from the floor towards the ball";
    EXPECT_EQ(p.thisCollider.Get(), ball.GetComponent<SphereCollider>());
    EXPECT_EQ(p.otherCollider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.collider.Get(), floor.GetComponent<BoxCollider>());
    EXPECT_FALSE(seenByBall.rigidbody) << "the floor is static";
    EXPECT_EQ(seenByBall.sceneObject.Get(), &floor);

    // The normal points towards the receiver, so the floor sees the ball's normal reversed.
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1, 1e-3f);
    EXPECT_EQ(seenByFloor.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_EQ(seenByFloor.sceneObject.Get(), &ball);
    // A 1 m fall: about 4.4 m/s at impact, the ball moving down relative to the floor.
    float impact = std::sqrt(2 * 9.81f * 1.0f);
    // Relative velocity is the other side's velocity minus the receiver's own: -4.43 for the floor
    // and +4.43 for the ball. The tolerance leaves room for the speed being sampled at whole
    // steps.
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -impact, 0.25f);
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impact, 0.25f);
    EXPECT_GT(seenByBall.impulse.y, 0) << "the floor pushed the ball up";
}

// The child has a collider but no body of its own, so it belongs to the Rigidbody on its parent.
// Its sphere starts at 0.6 - 0.3 = 0.3 m and is the only part that can touch the floor.
TEST_F(PhysicsTest, HooksReachTheColliderObjectAndTheBodyObject) {
    Floor();
    SceneObject& root = GetScene().CreateObject("Throwable");
    root.GetTransform().SetPosition({0, 0.6f, 0});
    root.AddComponent<Rigidbody>();
    auto* rootHooks = root.AddComponent<ContactRecorder>();
    SceneObject& part = GetScene().CreateObject("Part", &root.GetTransform());
    part.GetTransform().SetLocalPosition({0, -0.3f, 0});
    part.AddComponent<SphereCollider>()->SetRadius(0.1f);
    auto* partHooks = part.AddComponent<ContactRecorder>();
    Step(60);
    ASSERT_EQ(rootHooks->enters.size(), 1u);
    ASSERT_EQ(partHooks->enters.size(), 1u);
    // The record given to the root still names the child's collider, which tells the root which
    // part was hit.
    EXPECT_EQ(rootHooks->enters[0].GetContact(0).thisCollider.Get(), part.GetComponent<SphereCollider>());
}

TEST_F(PhysicsTest, TriggerEntersOnceAndStaysEveryStepWhileInside) {
    SceneObject& zone = GetScene().CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 0, 0});
    BoxCollider* volume = zone.AddComponent<BoxCollider>();
    volume->SetSize({2, 2, 2});
    volume->SetIsTrigger(true);
    auto* zoneHooks = zone.AddComponent<ContactRecorder>();

    // Carried through the zone by code, as a tween would.
    SceneObject& carried = Ball({-3, 0, 0});
    // A kinematic body is not moved by gravity, so its path is just the positions set below.
    carried.GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* carriedHooks = carried.AddComponent<ContactRecorder>();
    int stepsInside = 0;
    for (int i = 0; i <= 60; ++i) {
        float x = -3 + i * 0.1f;
        carried.GetTransform().SetPosition({x, 0, 0});
        Step(1);
        // The box reaches 1.0 from its centre and the ball adds its radius of 0.15. The 0.01
        // margin keeps borderline positions out, so x from -1.1 to 1.1 counts, which is 23 steps.
        if (std::fabs(x) < 1.0f + 0.15f - 0.01f) ++stepsInside;
    }
    EXPECT_EQ(zoneHooks->triggerEnters.size(), 1u);
    EXPECT_EQ(carriedHooks->triggerEnters.size(), 1u);
    EXPECT_EQ(zoneHooks->triggerExits.size(), 1u);
    // The step that reports the enter reports no stay, hence the minus one. Two steps of slack
    // cover the edges.
    EXPECT_NEAR(static_cast<int>(zoneHooks->triggerStays.size()), stepsInside - 1, 2);
    // The size checks above do not stop the test, so this one guards the indexing that follows.
    ASSERT_FALSE(zoneHooks->triggerEnters.empty());
    EXPECT_EQ(zoneHooks->triggerEnters[0].Get(), carried.GetComponent<SphereCollider>());
    EXPECT_EQ(carriedHooks->triggerEnters[0].Get(), volume);
    EXPECT_TRUE(zoneHooks->enters.empty()) << "a trigger makes no collision";
}

TEST_F(PhysicsTest, FallingBodyPassesThroughATriggerVolume) {
    SceneObject& zone = GetScene().CreateObject("KillZone");
    zone.GetTransform().SetPosition({0, -3, 0});
    zone.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* hooks = zone.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball({0, 0, 0});
    Step(90);
    // The volume spans y from -3.5 to -2.5, so a ball below -4 has come out underneath it and was
    // not held up.
    EXPECT_LT(ball.GetTransform().Position().y, -4);
    EXPECT_EQ(hooks->triggerEnters.size(), 1u);
}

TEST_F(PhysicsTest, DestroyingOrDeactivatingInsideAContactHookIsSafe) {
    SceneObject& floor = Floor();
    auto* floorHooks = floor.AddComponent<ContactRecorder>();
    // Each action runs inside the ball's own enter hook, while the step's contacts are still being
    // handed out.
    struct Case {
        const char* name;
        std::function<void(Scene&, SceneObject& self)> action;
    };
    Case cases[] = {
        {"destroy own object", [](Scene& s, SceneObject& self) { s.Destroy(self); }},
        {"deactivate own object", [](Scene&, SceneObject& self) { self.SetActive(false); }},
        {"remove own body",
         [](Scene& s, SceneObject& self) { s.DestroyImmediate(*self.GetComponent<Rigidbody>()); }},
        {"remove own collider",
         [](Scene& s, SceneObject& self) { s.DestroyImmediate(*self.GetComponent<SphereCollider>()); }},
        {"turn kinematic",
         [](Scene&, SceneObject& self) { self.GetComponent<Rigidbody>()->SetIsKinematic(true); }},
    };
    for (const Case& c : cases) {
        // The floor and its recorder live through all the cases, so the count restarts for each
        // ball.
        floorHooks->enters.clear();
        SceneObject& ball = Ball({0, 0.4f, 0});
        // The Ref turns empty once the ball is destroyed, so the cleanup below touches the ball
        // only in the cases that leave it alive.
        Ref<SceneObject> ref(&ball);
        int enters = 0;
        Scene& scene = GetScene();
        // The recorder may go with its object, so the count lives out here.
        ball.AddComponent<ContactRecorder>()->onEnter = [&](const Collision&) {
            ++enters;
            c.action(scene, ball);
        };
        Step(60);
        EXPECT_EQ(enters, 1) << c.name;
        // If the ball's hook runs first, its action may keep the floor from hearing of the contact
        // at all, so both 0 and 1 are accepted.
        EXPECT_LE(floorHooks->enters.size(), 1u) << c.name;
        if (ref) GetScene().DestroyImmediate(*ref);
        Step(2);
    }
    // Every case must have released its ball's body, whichever part of the ball was removed.
    EXPECT_EQ(World().BodyCount(), 1u) << "only the floor is left";
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInAHookSilencesItsSide) {
    SceneObject& floor = Floor();
    auto* floorHooks = floor.AddComponent<ContactRecorder>();
    SceneObject& ball = Ball({0, 0.4f, 0});
    // This recorder is destroyed along with the ball, so it must not be read after the step.
    auto* ballHooks = ball.AddComponent<ContactRecorder>();
    Scene& scene = GetScene();
    // Whichever side hears of the contact first destroys the ball at once.
    floorHooks->onEnter = [&scene](const Collision& c) {
        // The check matters because a record's reference reads as null once its object is gone.
        if (c.sceneObject) scene.DestroyImmediate(*c.sceneObject);
    };
    Step(60);
    EXPECT_EQ(floorHooks->enters.size(), 1u);
    EXPECT_TRUE(floorHooks->enters[0].sceneObject == nullptr) << "a kept record outlives its objects";
    EXPECT_EQ(World().BodyCount(), 1u);
    (void)ballHooks;
}

// Seen from the origin at y = 1 along z, the trigger's front is at 1.5, the ball's at 4.5 and the
// wall's at 11. Each query leaves out some of them, so the nearest remaining front gives the
// expected distance.
TEST_F(PhysicsTest, RaycastHitsMissesAndReportsTheCollider) {
    Floor();
    SceneObject& ball = Ball({0, 1, 5}, 0.5f);
    // Kinematic, so the step below does not let the ball fall out of the ray.
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ball.SetLayer(4);
    SceneObject& zone = GetScene().CreateObject("Zone");
    zone.GetTransform().SetPosition({0, 1, 2});
    zone.AddComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject& wall = GetScene().CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 12});
    wall.AddComponent<BoxCollider>()->SetSize({4, 2, 2});
    Step(1);

    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, LayerMask{}, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.Get(), ball.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.GetTransform(), &ball.GetTransform());

    ASSERT_TRUE(
        Physics::Raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit, 100, LayerMask{}, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider.Get(), zone.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // The mask has every bit set except bit 4, the ball's layer, and the trigger is ignored, so
    // the wall is next.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, LayerMask{~(1u << 4)},
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.Get(), wall.GetComponent<BoxCollider>()) << "past the masked ball to the wall";
    EXPECT_NEAR(hit.distance, 11, 1e-3f);
    EXPECT_FALSE(hit.rigidbody);
    // A maximum distance of 4.0 ends before the ball's surface at 4.5.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.0f, LayerMask{}, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {0, 1, 0}));

    // A camera ray after the target moved by code sees it where it is now.
    ball.GetTransform().SetPosition({0, 1, 8});
    // No step runs between the move and this query, so the raycast itself has to take in the new
    // transform: 8 - 0.5 = 7.5.
    ASSERT_TRUE(
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, LayerMask{}, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

}  // namespace
}  // namespace test
