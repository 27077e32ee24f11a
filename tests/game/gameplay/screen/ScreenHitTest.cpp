/*
 * Checks how hits and throws at the player's face turn into splats on the screen. Pure rule tests
 * cover direction and landing half, and the fixtures then run the components in a world driven by
 * events. A hit event passes through SplatController, which scales its radius and raises
 * ScreenSplat, and ScreenSplatsManager turns that into an object it keeps until a clear. A
 * backward throw by the player ends after a short move in either a clear or a hit, depending on
 * the components of the thrown object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/content/ContentProblems.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/screen/ScreenSplatsManager.h"
#include "game/gameplay/screen/ScreenThrowRules.h"
#include "game/gameplay/screen/ScreenTypes.h"
#include "game/gameplay/screen/Splat.h"
#include "game/gameplay/screen/SplatController.h"
#include "game/gameplay/screen/ThrowingInFaceController.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Only the sign of z counts: -0.01 is already backwards even beside a larger sideways part, while
// z of exactly 0 is not.
TEST(ScreenThrowRules, OnlyAForceAgainstWorldForwardIsBackwards) {
    struct Case {
        Vector3 force;
        bool backward;
    } cases[] = {{{0, 0, -1}, true},
                 {{3, 1, -0.01f}, true},
                 {{1, 0, 0}, false},
                 {{0, 5, 0}, false},
                 {{0, 0, 2}, false}};
    for (const Case& c : cases) EXPECT_EQ(ScreenThrowRules::IsBackward(c.force), c.backward);
}

// A positive x in the force adds the half width to the drawn x, so 269 becomes 269 + 270 = 539,
// still inside the 541 pixels. Zero or negative x leaves the draw unchanged, which puts a straight
// throw in the left half.
TEST(ScreenThrowRules, AThrowToTheRightLandsInTheRightHalfAnyOtherInTheLeft) {
    const int W = 541;  // odd: the half is W / 2 = 270
    struct Case {
        Vector3 force;
        int drawX, expectedX;
    } cases[] = {
        {{0.5f, 0, -1}, 0, 270}, {{0.5f, 0, -1}, 269, 539}, {{0, 0, -1}, 269, 269}, {{-0.5f, 0, -1}, 10, 10}};
    for (const Case& c : cases) {
        Vector3 p = ScreenThrowRules::FacePoint(c.force, W, c.drawX, 33);
        EXPECT_EQ(p, Vector3(static_cast<float>(c.expectedX), 33, 0));
    }
}

// Shared world for the screen tests, with tweens installed because the splat's fade and the face
// throw advance over stepped time.
class ScreenTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        // Types are registered before a test body runs, since SplatTemplate names its components
        // by class string.
        engine::RegisterEngineTypes();
        RegisterScreenTypes();
        material = std::make_shared<engine::Material>(nullptr);
    }
    // Builds the smallest splat prefab from JSON. EXPECT_TRUE records a failure but still returns
    // the null pointer, so a caller must assert on the result before dereferencing it.
    std::unique_ptr<engine::Template> SplatTemplate() {
        engine::ContentProblems problems;
        auto t = engine::Template::FromJson(
            nlohmann::json::parse(R"({"class": "Template", "root": {"name": "Splat",
            "components": [{"class": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"class": "Image"},
                           {"class": "Splat"}]}})"),
            "templates/TestSplat.json", problems);
        EXPECT_TRUE(t);
        return t;
    }
    // Tests hand this material to a splat as a Ref, so the fixture keeps it alive for the whole
    // test.
    std::shared_ptr<engine::Material> material;
};

TEST_F(ScreenTest, ASplatFadesInToFullVisibilityOnTheFirstFrameAtItsFadeTime) {
    SceneObject& o = GetScene().CreateObjectWith<engine::RectTransform>("Splat");
    o.AddComponent<engine::Image>();
    auto* splat = o.AddComponent<Splat>();
    test::SetField(*splat, "splashMaterial", engine::Ref<engine::Material>(*material));
    // The 0.5 becomes a uniform scale and the vector becomes the position, both readable before
    // any frame has run. Visibility starts at 0 and changes only with later steps.
    splat->InitializeSplash(Vector3(120, 80, 0), 0.5f, engine::Color(0, 1, 0, 1));
    engine::Material* own = splat->MaterialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, material.get()) << "each splat paints its own copy";
    EXPECT_EQ(o.GetComponent<engine::Image>()->GetMaterial(), own);
    EXPECT_EQ(own->GetColor("_Color"), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(own->GetFloat("_Visibility"), 0.0f);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(120, 80, 0));
    EXPECT_EQ(o.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    Step(8);  // 8/60 s < 0.15 s
    EXPECT_GT(own->GetFloat("_Visibility"), 0.5f);
    EXPECT_LT(own->GetFloat("_Visibility"), 1.0f);
    // The ninth frame lands exactly on the fade time, so this pins that the end value is reached
    // on that frame and not one later.
    Step(1);  // 9/60 s = 0.15 s
    EXPECT_EQ(own->GetFloat("_Visibility"), 1.0f);
}

TEST_F(ScreenTest, EveryHitBecomesOneSplatUntilTheScreenIsCleared) {
    auto splatTemplate = SplatTemplate();
    ASSERT_TRUE(splatTemplate);
    SplatObjects splats;
    splats.Prefabs.emplace_back(*splatTemplate);
    SceneObject& layer = GetScene().CreateObjectWith<engine::RectTransform>("Splats");
    layer.AddComponent<engine::Canvas>();
    auto* controller = layer.AddComponent<SplatController>();
    // The strength multiplies the radius of a hit: 0.25 * 2 gives the 0.5 expected from the
    // recorder below.
    test::SetField(*controller, "_paintStrength", 2.0f);
    auto* manager = layer.AddComponent<ScreenSplatsManager>();
    test::SetField(*manager, "objects", engine::Ref<SplatObjects>(splats));
    test::EventRecorder<ScreenSplat> splatRecords;
    SceneObject& rock = GetScene().CreateObject("Rock");
    EnemyHitScreen(Vector3(10, 20, 0), engine::Ref<SceneObject>(rock), 0.25f, engine::Color(1, 0, 0, 1))
        .Invoke();
    // One enemy hit must raise exactly one ScreenSplat. The recorder was created before the hit,
    // because it can only count what is raised during its lifetime.
    ASSERT_EQ(splatRecords.Count(), 1);
    EXPECT_EQ(splatRecords.Last().Radius, 0.5f);
    // A ScreenHit from the player takes the same path as the enemy's hit, so the manager now holds
    // two splats in order of arrival.
    ScreenHit(Owner::Player, Vector3(30, 40, 0), engine::Ref<SceneObject>(rock), 0.1f, engine::Color::White())
        .Invoke();
    ASSERT_EQ(manager->CurrentSplats().size(), 2u);
    EXPECT_EQ(manager->CurrentSplats()[0]->GetTransform().Position(), Vector3(10, 20, 0));
    EXPECT_EQ(&manager->CurrentSplats()[0]->GetTransform().Parent()->GetSceneObject(), &layer);
    // This Ref outlives the manager's list and shows the object's fate: the list empties during
    // the clear event, and after one more step the Ref tests false because the splat is gone.
    engine::Ref<Splat> first = manager->CurrentSplats()[0];
    ScreenClearSplats().Invoke();
    EXPECT_TRUE(manager->CurrentSplats().empty());
    Step();
    EXPECT_FALSE(first);
    // A level transition clears too; so does switching the manager on again.
    ScreenSplat(Vector3(), 1, engine::Color::White()).Invoke();
    LevelTransitionStarted().Invoke();
    EXPECT_TRUE(manager->CurrentSplats().empty());
    ScreenSplat(Vector3(), 1, engine::Color::White()).Invoke();
    // The splat raised just before stays listed while the manager is off, and the one raised next
    // is not added, so the size stays 1. Enabling then clears the leftover, so a manager always
    // restarts with an empty list.
    manager->SetEnabled(false);
    ScreenSplat(Vector3(), 1, engine::Color::White()).Invoke();
    EXPECT_EQ(manager->CurrentSplats().size(), 1u) << "a disabled manager hears nothing";
    manager->SetEnabled(true);
    EXPECT_TRUE(manager->CurrentSplats().empty());
}

// Backward throws into the face: a cleaning object clears, a breakable one splats.
class FaceThrowTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SceneObject& cameraObject = GetScene().CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        auto* face = GetScene().CreateObject("Face").AddComponent<ThrowingInFaceController>();
        // The move takes 0.2 s, so the waits of 0.25 s and 0.5 s in the tests below both run past
        // its end.
        test::SetField(*face, "_movingTime", 0.2f);
        test::SetField(*face, "_screenRange", 0.5f);
    }
    // Makes an object with a body that can both splat and break. Cleanable is the only difference
    // between the two kinds, and it takes precedence: a cleaning object also has a Destroyable but
    // raises no hit.
    SceneObject& Thrown(bool cleaning) {
        SceneObject& o = GetScene().CreateObject("Thrown");
        o.GetTransform().SetPosition(Vector3(0, 1, 3));
        o.AddComponent<engine::Rigidbody>();
        o.AddComponent<CollisionPainter>();
        o.AddComponent<Destroyable>();
        if (cleaning) o.AddComponent<Cleanable>();
        return o;
    }
};

TEST_F(FaceThrowTest, ACleaningObjectClearsAndABreakableOneSplatsInTheHalfItWasThrownTo) {
    test::EventRecorder<ScreenClearSplats> clears;
    test::EventRecorder<ScreenHit> hits;
    SceneObject& soap = Thrown(true);
    ObjectThrowed(Owner::Player, engine::Ref<SceneObject>(soap), Vector3(0, 0, -1)).Invoke();
    // The body turns kinematic during the event itself, before any frame, so physics no longer
    // moves it while the controller does.
    EXPECT_TRUE(soap.GetComponent<engine::Rigidbody>()->IsKinematic());
    StepSeconds(0.25f);
    EXPECT_EQ(clears.Count(), 1);
    EXPECT_EQ(hits.Count(), 0);
    SceneObject& egg = Thrown(false);
    // The x of 1 selects the right half, so the random landing point must have x of at least half
    // the screen width.
    ObjectThrowed(Owner::Player, engine::Ref<SceneObject>(egg), Vector3(1, 0, -1)).Invoke();
    StepSeconds(0.25f);
    ASSERT_EQ(hits.Count(), 1);
    EXPECT_GE(hits.Last().ScreenPosition.x, engine::Screen::Width() / 2);
    // The count is still the 1 left by the soap, so the egg caused no clear of its own.
    EXPECT_EQ(clears.Count(), 1);
    EXPECT_TRUE(egg.GetComponent<Destroyable>()->IsUsed());
}

// Each object fails exactly one condition: z is positive, z is zero, the owner is the enemy, or
// there is no Rigidbody. All four are Cleanable, so any one wrongly accepted would show up as a
// clear.
TEST_F(FaceThrowTest, ForwardEnemyAndBodilessThrowsAreNotThrownIntoTheFace) {
    test::EventRecorder<ScreenClearSplats> clears;
    SceneObject& forward = Thrown(true);
    ObjectThrowed(Owner::Player, engine::Ref<SceneObject>(forward), Vector3(0, 0, 1)).Invoke();
    SceneObject& across = Thrown(true);
    ObjectThrowed(Owner::Player, engine::Ref<SceneObject>(across), Vector3(1, 0, 0)).Invoke();
    SceneObject& enemys = Thrown(true);
    ObjectThrowed(Owner::Enemy, engine::Ref<SceneObject>(enemys), Vector3(0, 0, -1)).Invoke();
    SceneObject& bodiless = GetScene().CreateObject("Bodiless");
    bodiless.AddComponent<Cleanable>();
    ObjectThrowed(Owner::Player, engine::Ref<SceneObject>(bodiless), Vector3(0, 0, -1)).Invoke();
    StepSeconds(0.5f);
    EXPECT_EQ(clears.Count(), 0);
    EXPECT_FALSE(forward.GetComponent<engine::Rigidbody>()->IsKinematic());
}

}  // namespace
