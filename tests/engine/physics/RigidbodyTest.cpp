/*
 * Drives bodies, colliders and layers through real simulation steps and checks where they end up.
 * A test builds its objects, changes them through their components, advances frames with Step and
 * compares transforms or velocities with values worked out from mass, size and time. Velocity is
 * often read straight after a force, with no step between, because forces of the instant modes
 * must show at once.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace test {
namespace {

using namespace engine;

TEST_F(PhysicsTest, InstantForcesChangeVelocityByTheirMomentum) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 force;
        Vector3 expected;
    };
    // An impulse is divided by the mass: 3 / 0.3 = 10, and (2, 8, -4) / 4 = (0.5, 2, -1). A
    // velocity change ignores the mass, so the 4 kg body gains the whole vector.
    Case cases[] = {
        {ForceMode::Impulse, 0.3f, {0, 0, 3}, {0, 0, 10}},
        {ForceMode::Impulse, 4.0f, {2, 8, -4}, {0.5f, 2, -1}},
        {ForceMode::VelocityChange, 4.0f, {2, 8, -4}, {2, 8, -4}},
    };
    for (const Case& c : cases) {
        SceneObject& o = Ball({0, 10, 0}, 0.2f, c.mass);
        Rigidbody* rb = o.GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // A starting speed of 1 shows that the force adds to the velocity instead of replacing it,
        // hence the + 1 in the check of y.
        rb->SetVelocity({0, 1, 0});
        rb->AddForce(c.force, c.mode);
        Vector3 v = rb->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y + 1, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        GetScene().DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, ImpulseBeforeTheFirstStepStartsTheBodyMoving) {
    // The throw happens in a frame update right after the object became a body.
    SceneObject& o = Ball({0, 1, 0}, 0.2f, 0.5f);
    o.GetComponent<Rigidbody>()->AddForce({0, 0, 2}, ForceMode::Impulse);
    Step(30);
    // 2 / 0.5 kg gives 4 m/s, so 30 frames cover 2 m. One frame covers 0.067 m, more than the
    // tolerance, so a lost first step would show.
    EXPECT_NEAR(o.GetTransform().Position().z, 4.0f * 30 / 60, 0.05f);
}

TEST_F(PhysicsTest, ImpulseAtAPointSpinsTheBody) {
    SceneObject& o = Ball({0, 10, 0}, 0.5f, 2);
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The point is the top of the ball, 0.5 above its centre, so the push along z also turns it
    // about x.
    rb->AddForceAtPosition({0, 0, 1}, {0, 10.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().z, 0.5f, 1e-4f);
    // A solid sphere has the inertia 0.4 * m * r², here 0.4 * 2 * 0.25 = 0.2. The arm of 0.5 times
    // the impulse of 1, divided by 0.2, gives 2.5 rad/s.
    EXPECT_NEAR(rb->AngularVelocity().x, 0.5f * 1 / (0.4f * 2 * 0.25f), 1e-3f);
}

TEST_F(PhysicsTest, KinematicDynamicKinematic) {
    Floor();
    SceneObject& o = Ball({0, 3, 0});
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Step(30);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 3) << "kinematic: gravity does not move it";

    // Moved by code while kinematic: the body follows the transform.
    o.GetTransform().SetPosition({1, 2, 0});
    // A frame has to run before the body is read, so that the step can take over the position
    // written to the transform.
    Step(1);
    EXPECT_NEAR(rb->Position().x, 1, 1e-5f);

    rb->SetIsKinematic(false);
    // 0.3 / 0.3 kg gives 1 m/s. The fall from y = 2 lasts about 0.6 s, so the ball passes z = 0.3
    // while still in the air, and 90 frames leave it time to settle.
    rb->AddForce({0, 0, 0.3f}, ForceMode::Impulse);
    Step(90);
    EXPECT_NEAR(o.GetTransform().Position().y, 0.15f, 0.01f) << "dynamic: it fell onto the floor";
    EXPECT_GT(o.GetTransform().Position().z, 0.3f) << "and the impulse carried it forward";

    rb->SetIsKinematic(true);
    // The velocity must be gone as soon as the body turns kinematic, before another step runs.
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    Vector3 resting = o.GetTransform().Position();
    o.GetTransform().SetPosition(resting + Vector3{0, 2, 0});
    Step(30);
    EXPECT_NEAR(o.GetTransform().Position().y, resting.y + 2, 1e-5f)
        << "kinematic again: it hangs where it is put";
}

TEST_F(PhysicsTest, TweenedKinematicBodyPushesADynamicOne) {
    Floor();
    SceneObject& box = GetScene().CreateObject("Box");
    box.GetTransform().SetPosition({0, 0.25f, 1});
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    SceneObject& pusher = GetScene().CreateObject("Pusher");
    pusher.GetTransform().SetPosition({0, 0.5f, 0});
    pusher.AddComponent<Rigidbody>()->SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>()->SetSize({0.6f, 1, 0.6f});
    Step(5);
    for (int i = 1; i <= 60; ++i) {
        // 0.02 m per frame is 1.2 m/s. The front face starts at z = 0.3 and the box's near face at
        // 0.75, so they meet after about 23 frames.
        pusher.GetTransform().SetPosition({0, 0.5f, i * 0.02f});
        Step(1);
    }
    // The pusher ends at 1.2 with its front face 0.3 ahead, and the box's centre lies 0.25 beyond
    // its near face. Using 0.24 allows 0.01 of overlap.
    EXPECT_GT(box.GetTransform().Position().z, 1.2f + 0.3f + 0.24f);
}

TEST_F(PhysicsTest, DynamicBodiesWriteBackAndRestAtTheirScaledSize) {
    Floor();
    SceneObject& o = Ball({2, 1, 0}, 0.5f);
    // The scale turns the radius of 0.5 into 0.2, the expected resting height; a shape that
    // ignored the scale would stop at 0.5.
    o.GetTransform().SetLocalScale({0.4f, 0.4f, 0.4f});
    Step(90);
    EXPECT_NEAR(o.GetTransform().Position().y, 0.2f, 0.006f);
    EXPECT_NEAR(o.GetTransform().Position().x, 2, 1e-3f);
}

TEST_F(PhysicsTest, ConvexMeshPiecesRestOnTheFloor) {
    Floor();
    SceneObject& piece = GetScene().CreateObject("Piece");
    piece.GetTransform().SetPosition({0, 0.02f, 0});
    piece.AddComponent<Rigidbody>();
    // A wedge: a triangle of height 0.3 extruded 0.2 m, its vertices well off the object's origin.
    std::vector<Vector3> wedge = {{1, 0, 0},    {1.4f, 0, 0},    {1, 0.3f, 0},
                                  {1, 0, 0.2f}, {1.4f, 0, 0.2f}, {1, 0.3f, 0.2f}};
    // The vertices are relative to the object, and the base lies at y = 0, so the transform must
    // come to rest near 0. The wedge's centre of mass is 0.1 higher and well off in x; writing
    // that back as the object's position would fail the check.
    piece.AddComponent<MeshCollider>()->SetVertices(wedge);
    Step(120);
    Vector3 p = piece.GetTransform().Position();
    EXPECT_NEAR(p.y, 0, 0.006f) << "the wedge's flat base lies on the floor";
    EXPECT_NEAR(Quaternion::Angle(piece.GetTransform().Rotation(), Quaternion::Identity()), 0, 1.0f);
}

TEST_F(PhysicsTest, ChildCollidersShapeTheirParentsBodyUntilTheyGetTheirOwn) {
    Floor();
    SceneObject& root = GetScene().CreateObject("Throwable");
    root.GetTransform().SetPosition({0, 1, 0});
    root.AddComponent<Rigidbody>()->SetUseGravity(false);
    // The child has a collider but no Rigidbody of its own, so its box becomes part of the root's
    // body.
    SceneObject& piece = GetScene().CreateObject("Piece", &root.GetTransform());
    piece.GetTransform().SetLocalPosition({0.5f, 0, 0});
    piece.AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    Step(2);
    EXPECT_EQ(piece.GetComponent<BoxCollider>()->AttachedRigidbody(), root.GetComponent<Rigidbody>());
    // The floor counts as a body even without a Rigidbody; a third would mean that the child's box
    // had been given its own.
    EXPECT_EQ(World().BodyCount(), 2u) << "floor + throwable";

    // Breaking up: the piece gets a body, leaves its parent and falls on its own.
    Rigidbody* own = piece.AddComponent<Rigidbody>();
    // Set before the parent is removed, so the velocity has to survive the change of parent.
    own->SetVelocity({0, 0, 1});
    piece.GetTransform().SetParent(nullptr);
    Step(60);
    EXPECT_EQ(piece.GetComponent<BoxCollider>()->AttachedRigidbody(), own);
    // Half the box's height of 0.2. The fall of 0.9 m takes about 0.43 s, well within the 60
    // frames.
    EXPECT_NEAR(piece.GetTransform().Position().y, 0.1f, 0.01f);
    EXPECT_GT(piece.GetTransform().Position().z, 0.3f) << "with the velocity it was given";
    EXPECT_NEAR(root.GetTransform().Position().y, 1, 1e-4f) << "the weightless root stays up";
}

TEST_F(PhysicsTest, RigidbodyOnAnInactiveObjectKeepsItsVelocityForLater) {
    SceneObject& o = Ball({0, 5, 0});
    o.SetActive(false);
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 3});
    // The velocity must read back although the object is inactive and no frame has run.
    EXPECT_EQ(rb->Velocity(), Vector3(0, 0, 3));
    Step(10);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(0, 5, 0));
    o.SetActive(true);
    Step(30);
    // 30 frames at 3 m/s make 1.5 m. Had the 10 inactive frames counted too, z would be 2.
    EXPECT_NEAR(o.GetTransform().Position().z, 1.5f, 0.02f);
}

TEST_F(PhysicsTest, RestingBodiesSleepAndWakeWhenPushed) {
    Floor();
    SceneObject& o = GetScene().CreateObject("Crate");
    o.GetTransform().SetPosition({0, 0.5f, 0});
    Rigidbody* rb = o.AddComponent<Rigidbody>();
    o.AddComponent<BoxCollider>();
    // Four seconds give the crate time to stay slow for long enough to fall asleep.
    Step(240);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    // The push itself has to wake the body, because a sleeping body is not moved by the steps that
    // follow.
    EXPECT_FALSE(rb->IsSleeping());
    Step(10);
    // 3 m/s against gravity lifts the crate by about 0.35 m in 10 frames, from 0.5 to about 0.85.
    EXPECT_GT(o.GetTransform().Position().y, 0.7f);
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherPassThrough) {
    PhysicsSettings settings;
    settings.SetLayersCollide(0, 9, false);
    // The layer matrix is handed over when physics is installed, so the world is rebuilt before
    // the objects are made.
    MakePhysicsWorld(settings);
    Floor();
    SceneObject& ghost = Ball({0, 0.5f, 0});
    ghost.SetLayer(9);
    SceneObject& solid = Ball({1, 0.5f, 0});
    solid.SetLayer(12);
    Step(60);
    // With nothing to stop it, the ball falls about 4.9 m in the second that is simulated.
    EXPECT_LT(ghost.GetTransform().Position().y, -1);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.15f, 0.01f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

using namespace engine;

TEST_F(PhysicsTest, MeshCollidersTakeTheirVerticesFromTheInstalledMeshSource) {
    Floor();
    std::vector<Vector3> cube;
    // The three low bits of i choose the sign of x, y and z, which yields the corners of a cube
    // with side 0.2. For i = 5, binary 101, the corner is (0.1, -0.1, 0.1).
    for (int i = 0; i < 8; ++i)
        cube.push_back({i & 1 ? 0.1f : -0.1f, i & 2 ? 0.1f : -0.1f, i & 4 ? 0.1f : -0.1f});
    // One callback finds vertices by mesh path, the other by object; returning false means that it
    // has none to offer. The four cases below cover a hit and a miss for both.
    MeshCollider::SetMeshSource({
        [&](const std::string& path, std::vector<Vector3>& out) {
            if (path != "meshes/Cube.glb") return false;
            out = cube;
            return true;
        },
        [&](const SceneObject& o, std::vector<Vector3>& out) {
            if (o.Name() != "Shown") return false;
            out = cube;
            return true;
        },
    });
    struct Case {
        const char* name;
        const char* path;
        bool rests;
    };
    Case cases[] = {{"Shown", "", true},
                    {"ByPath", "meshes/Cube.glb", true},
                    {"Missing", "meshes/None.glb", false},
                    {"Bare", "", false}};
    float x = -3;
    for (const Case& c : cases) {
        SceneObject& o = GetScene().CreateObject(c.name);
        // x grows inside the initializer, placing the objects at -1.5, 0, 1.5 and 3, far enough
        // apart not to touch.
        o.GetTransform().SetPosition({x += 1.5f, 0.3f, 0});
        // Kept inactive while it is put together, so the collider already has its path when the
        // object becomes active.
        o.SetActive(false);
        o.AddComponent<Rigidbody>();
        o.AddComponent<MeshCollider>()->SetMeshPath(c.path);
        o.SetActive(true);
    }
    Step(60);
    for (const Case& c : cases) {
        SceneObject* o = GetScene().Find(c.name);
        ASSERT_NE(o, nullptr);
        if (c.rests)
            EXPECT_NEAR(o->GetTransform().Position().y, 0.1f, 0.006f) << c.name;
        else
            EXPECT_LT(o->GetTransform().Position().y, -1) << c.name << ": no shape, it touches nothing";
    }
    EXPECT_TRUE(Log().Contains(LogLevel::Warning, "meshes/None.glb"));
    // The source is shared by all mesh colliders and its callbacks refer to the local cube, so it
    // is cleared before cube goes out of scope.
    MeshCollider::SetMeshSource({});
}

}  // namespace
}  // namespace test

namespace test {
namespace {

using namespace engine;

TEST_F(PhysicsTest, ThrowFromTheHandStartsWhereTheTweenLeftTheObject) {
    // Held: kinematic and moved by code every frame; then released with an impulse in a frame update.
    SceneObject& o = Ball({0, 1, 0}, 0.15f, 0.3f);
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    for (int i = 1; i <= 10; ++i) {
        // This carries the ball upwards at 3 m/s, a speed that must not be left over after the
        // release.
        o.GetTransform().SetPosition({0, 1 + i * 0.05f, 0});
        Step(1);
    }
    // No frame runs between this move and the release, so the body must take its start from the
    // transform and not from the last stepped position, (0, 1.5, 0).
    o.GetTransform().SetPosition({0, 2, 0.5f});
    rb->SetIsKinematic(false);
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().z, 10, 1e-3f) << "no velocity left over from being carried";
    EXPECT_NEAR(rb->Velocity().y, 0, 1e-3f);
    Step(1);
    Vector3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.z, 0.5f + 10.0f / 60, 1e-3f);
    // Gravity changes the velocity before the position is advanced, so the first step drops the
    // ball by 9.81 / 60 / 60, about 0.0027 m. The exact free-fall distance is half of that and
    // would miss the tolerance.
    EXPECT_NEAR(p.y, 2 - 9.81f / 3600, 1e-3f);
}

}  // namespace
}  // namespace test
