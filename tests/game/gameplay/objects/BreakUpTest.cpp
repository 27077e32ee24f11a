/*
 * Checks how a Destroyable breaks into pieces, and how two small movement components treat time
 * and direction. Breaking moves each mesh below the object to the object's parent and gives it a
 * body, a convex collider and a copy of the height check. The emptied object stays until its own
 * lifetime ends. BreakUpTest runs on real Bullet physics without gravity, while MotionTest only
 * steps frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/drivers/bullet/BulletPhysicsServer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/objects/DestroyIfToLow.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/objects/ResetPositoinAfterTime.h"
#include "game/gameplay/objects/StaticMoveController.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A breakable throwable: the root holds the body, its two meshes are the pieces.
class BreakUpTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::PhysicsSettings physics;
        // Without gravity the pieces keep the velocity they were given and do not fall towards the
        // removal level during a test.
        physics.gravity = Vector3(0, 0, 0);
        engine::InstallPhysics(App(), std::make_unique<engine::bullet::BulletPhysicsServer>(), physics);
        mesh = engine::MeshPrimitives::Cube();
        SceneObject& table = GetScene().CreateObject("Table");
        {
            // Awake is held back until the batch closes, so the components wake with their fields
            // set and the child meshes already in place.
            engine::Scene::CreationBatch batch(GetScene());
            rock = &GetScene().CreateObject("Rock", &table.GetTransform());
            rock->GetTransform().SetPosition(Vector3(0, 1, 0));
            body = rock->AddComponent<engine::Rigidbody>();
            rock->AddComponent<engine::SphereCollider>();
            auto* height = rock->AddComponent<DestroyIfToLow>();
            // The level and interval are unusual on purpose: the first test looks for the same two
            // numbers on the pieces.
            test::SetField(*height, "_level", -3.0f);
            test::SetField(*height, "_timeInterval", 0.25f);
            destroyable = rock->AddComponent<Destroyable>();
            test::SetField(*destroyable, "_lifetimeAfterCollsion", 0.5f);
            for (const char* name : {"Left", "Right"}) {
                SceneObject& piece = GetScene().CreateObject(name, &rock->GetTransform());
                piece.AddComponent<engine::MeshFilter>()->SetMesh(mesh.get());
            }
            GetScene().CreateObject("Empty", &rock->GetTransform());  // no mesh: not a piece
        }
        Step();
    }
    std::shared_ptr<engine::Mesh> mesh;
    SceneObject* rock = nullptr;
    engine::Rigidbody* body = nullptr;
    Destroyable* destroyable = nullptr;
};

TEST_F(BreakUpTest, EveryMeshBecomesAMovingBodyThatOutlivesTheObject) {
    body->SetVelocity(Vector3(2, 0, 0));
    // The reference turns false once the object is destroyed, so it can be tested after the point
    // where the plain rock pointer no longer may be used.
    engine::Ref<SceneObject> rockRef(*rock);
    // Taken before the break because the pieces end up under this parent and the rock, through
    // which it is reached, goes away later in the test.
    engine::Transform* table = rock->GetTransform().Parent();
    destroyable->Destroy();
    int pieces = 0;
    for (engine::Transform* child : table->Children()) {
        // The rock is still a child of the table here, since its lifetime of 0.5 s has only begun.
        if (&child->GetSceneObject() == rock) continue;
        ++pieces;
        SceneObject& piece = child->GetSceneObject();
        ASSERT_NE(piece.GetComponent<engine::Rigidbody>(), nullptr);
        // The pieces take over the rock's velocity, so the break does not stop the motion.
        EXPECT_NEAR((piece.GetComponent<engine::Rigidbody>()->Velocity() - Vector3(2, 0, 0)).Magnitude(), 0,
                    1e-4f);
        auto* collider = piece.GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        // Bullet cannot simulate a moving body with a concave triangle mesh, so a piece needs the
        // convex form.
        EXPECT_TRUE(collider->Convex());
        EXPECT_EQ(collider->Vertices().size(), mesh->Vertices().size());
        auto* height = piece.GetComponent<DestroyIfToLow>();
        ASSERT_NE(height, nullptr);
        EXPECT_EQ(height->Level(), -3.0f);
        EXPECT_EQ(height->TimeInterval(), 0.25f);
    }
    EXPECT_EQ(pieces, 2);
    StepSeconds(0.4f);
    EXPECT_TRUE(rockRef);
    // Makes 0.6 s since the break, past the lifetime of 0.5 s, where the step before stopped at
    // 0.4 s.
    StepSeconds(0.2f);
    EXPECT_FALSE(rockRef) << "the object itself goes after its lifetime";
    // Left and Right remain. They float near height 1, well above the level of -3, so their own
    // height checks leave them alone.
    EXPECT_EQ(table->Children().size(), 2u);
}

TEST_F(BreakUpTest, ASecondBreakDoesNothing) {
    destroyable->Destroy();
    // The count already includes the pieces of the first break, so a second set would show as a
    // larger number.
    const size_t after = rock->GetTransform().Parent()->Children().size();
    destroyable->Destroy();
    EXPECT_EQ(rock->GetTransform().Parent()->Children().size(), after);
}

TEST_F(BreakUpTest, APieceAlreadyBelowTheLevelGoesAtItsFirstCheck) {
    // Height -5 is below the level of -3, and the pieces start where the rock is.
    rock->GetTransform().SetPosition(Vector3(0, -5, 0));
    engine::Transform* table = rock->GetTransform().Parent();
    destroyable->Destroy();
    Step();  // removal happens at the end of the frame the checks ran in
    // The rock may still be there, but no piece may be left.
    for (engine::Transform* child : table->Children()) EXPECT_EQ(&child->GetSceneObject(), rock);
}

TEST_F(BreakUpTest, TheFirstTouchOfAnotherBodyBreaksTheObject) {
    SceneObject& wall = GetScene().CreateObject("Wall");
    wall.GetTransform().SetPosition(Vector3(2, 1, 0));
    wall.AddComponent<engine::SphereCollider>();
    // The gap closes after 0.2 s, which leaves 0.1 s of the step to spare. The rock would last
    // until about 0.7 s, so the component can still be read afterwards.
    body->SetVelocity(Vector3(5, 0, 0));
    StepSeconds(0.3f);  // 1 m gap at 5 m/s; the object itself lasts 0.5 s after breaking
    EXPECT_TRUE(destroyable->IsUsed());
}

class MotionTest : public test::WorldTest {};

TEST_F(MotionTest, ALongFrameResetsOnceAndKeepsTheRemainder) {
    engine::ApplicationSettings s;
    // A frame longer than the reset time of 0.2 s is the point of the test, and the setting has to
    // be in place when the world is made.
    s.headlessFrameDelta = 0.25f;
    MakeWorld(s);
    SceneObject& o = GetScene().CreateObject("Swing");
    auto* reset = o.AddComponent<ResetPositoinAfterTime>();
    test::SetField(*reset, "_resetTime", 0.2f);
    o.GetTransform().SetPosition(Vector3(1, 0, 0));  // moved after the start position was taken
    Step();                                          // 0.25 s: one reset, 0.05 s carried over
    EXPECT_EQ(o.GetTransform().Position(), Vector3());
    // Moved away again so that the second reset can be seen. Carrying 0.05 s and adding 0.25 s
    // gives 0.30 s, which passes 0.2 s once and leaves 0.10 s.
    o.GetTransform().SetPosition(Vector3(1, 0, 0));
    Step();  // 0.30 s accumulated: one reset again, not two
    EXPECT_EQ(o.GetTransform().Position(), Vector3());
}

TEST_F(MotionTest, DriftFollowsTheNormalisedDirectionAndAZeroDirectionStaysPut) {
    // A direction of length 4 counts as length 1, so at speed 2 the object moves 2 units in a
    // second and not 8. The zero direction has no length to divide by and must leave the object at
    // the origin.
    struct Case {
        Vector3 direction, expected;
    } cases[] = {{{0, 0, 4}, {0, 0, 2}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SceneObject* drifting = nullptr;
        {
            engine::Scene::CreationBatch batch(GetScene());  // fields first, then Awake, as content does
            drifting = &GetScene().CreateObject("Drift");
            auto* move = drifting->AddComponent<StaticMoveController>();
            test::SetField(*move, "_moveDirection", c.direction);
            test::SetField(*move, "_speed", 2.0f);
        }
        SceneObject& o = *drifting;
        // Sixty frames make up the one second that the expected distances assume.
        Step(60);
        EXPECT_NEAR((o.GetTransform().Position() - c.expected).Magnitude(), 0, 1e-3f);
        GetScene().DestroyImmediate(o);
    }
}

}  // namespace
