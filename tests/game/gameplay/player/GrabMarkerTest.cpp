/*
 * Checks that a marker moves and scales a throwable's look and glow while a player's Grabbable is
 * present, and tidies up once it is gone. Make() builds the object for a given owner, and the
 * tests then let time pass and read the child transforms.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/gameplay/player/GrabMarker.h"
#include "game/gameplay/player/Grabbable.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A throwable with its look on a child and a glow beside it, waiting for a grab.
class GrabMarkerTest : public test::WorldTest {
protected:
    void Make(Owner owner) {
        SceneObject& object = GetScene().CreateObject("Tomato");
        // The batch stays open until Make() returns, so the marker's fields are filled in before
        // it closes.
        engine::Scene::CreationBatch batch(GetScene());
        grabbable = object.AddComponent<Grabbable>();
        grabbable->SetOwner(owner);
        look = &GetScene().CreateObject("Look", &object.GetTransform()).GetTransform();
        look->SetLocalPosition(Vector3(0, 0.1f, 0));
        glow = &GetScene().CreateObject("Glow", &object.GetTransform());
        marker = object.AddComponent<GrabMarker>();
        test::SetField(*marker, "_look", engine::Ref<engine::Transform>(*look));
        test::SetField(*marker, "_glow", engine::Ref<SceneObject>(*glow));
        test::SetField(*marker, "_bobHeight", 0.2f);
        test::SetField(*marker, "_bobSpeed", 1.0f);
    }
    Grabbable* grabbable = nullptr;
    engine::Transform* look = nullptr;
    // Held as a Ref because the glow gets destroyed during the tests, and a Ref can then be tested
    // for being empty.
    engine::Ref<SceneObject> glow;
    GrabMarker* marker = nullptr;
};

TEST_F(GrabMarkerTest, ThePlayersThrowableBobsAndGlowsUntilItIsGrabbed) {
    Make(Owner::Player);
    StepSeconds(0.5f);  // half a bob: the look is at the top
    // The rest height of 0.1 plus the bob height of 0.2 gives 0.3.
    EXPECT_NEAR(look->LocalPosition().y, 0.3f, 0.01f);
    EXPECT_GT(look->LocalScale().x, 1.0f) << "it swells as it rises";
    ASSERT_TRUE(glow);
    EXPECT_GT(glow->GetTransform().LocalScale().x, look->LocalScale().x) << "the glow pulses wider";

    // Removes the Grabbable component alone; the object, its look and the marker live on.
    GetScene().Destroy(*grabbable);  // what a grab does
    Step(2);
    EXPECT_FLOAT_EQ(look->LocalPosition().y, 0.1f) << "back at rest in the hand";
    EXPECT_FLOAT_EQ(look->LocalScale().x, 1.0f);
    EXPECT_FALSE(glow) << "the glow is gone, so it never becomes a piece";
    EXPECT_FALSE(marker->Enabled());
}

TEST_F(GrabMarkerTest, TheEnemysThrowablesAreNotMarked) {
    Make(Owner::Enemy);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(look->LocalPosition().y, 0.1f);
    // For an enemy's object the glow is removed altogether, not just left still.
    EXPECT_FALSE(glow);
}

}  // namespace
