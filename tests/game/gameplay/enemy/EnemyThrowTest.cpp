/*
 * Follows an object from its spawn, through the enemy's hand, to the end of its flight, and also
 * counts strikes on the enemy's body. The flight tests start in the middle by raising
 * GrabbedObjectInPlace and end with EnemyHitScreen or EnemyMissed; the grab tests start from
 * ObjectSpawned and lead up to that same GrabbedObjectInPlace. Components are built in code and
 * their described fields set by name. Results are read from event recorders and transforms, often
 * without a frame in between, because much of the work happens inside the raised event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/enemy/EnemyAI.h"
#include "game/gameplay/enemy/EnemyCharacterCollisionController.h"
#include "game/gameplay/enemy/EnemyGrabberOnSpawnTrigger.h"
#include "game/gameplay/enemy/EnemyObjectFilter.h"
#include "game/gameplay/enemy/EnemyObjectGrabber.h"
#include "game/gameplay/enemy/SnapEnemyObjectToHoldPoint.h"
#include "game/gameplay/objects/DestroyIfToLow.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/objects/FollowVector3Variable.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/Throwable.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

/// Counts the records of one channel raised while it lives, with the frame of the last one.
class EnemyThrowTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        SceneObject& cameraObject = GetScene().CreateObject("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        SceneObject& enemy = GetScene().CreateObject("Enemy");
        enemy.GetTransform().SetPosition(Vector3(0, 1, 10));
        ai = enemy.AddComponent<EnemyAI>();
        test::SetField(*ai, "_throwingTime", 0.5f);
        test::SetField(*ai, "_missingTime", 0.5f);
        test::SetField(*ai, "_lifetimeAfterScreenHit", 0.25f);
        // A constant curve of 0 adds no lift to the arc, so the flight is a straight line.
        test::SetField(*ai, "_throwingCurve", engine::Curve::Constant(0));
        // A hit needs a draw strictly below the accuracy, so 1.5 makes every throw hit, while
        // exactly 1 would still miss on a draw of 1.
        Accuracy(1.5f);
    }
    // The constant curve gives the same accuracy wherever it is read, so a test fixes the outcome:
    // above 1 always hits, 0 always misses.
    void Accuracy(float a) { test::SetField(*ai, "_accuarcyCurve", engine::Curve::Constant(a)); }

    // Inside this fixture the method's name hides the component type of the same name, which is
    // why the type is written ::Throwable.
    SceneObject& Throwable(const Vector3& at) {
        SceneObject& o = GetScene().CreateObject("Rock");
        o.GetTransform().SetPosition(at);
        o.AddComponent<::Throwable>();
        auto* painter = o.AddComponent<CollisionPainter>();
        test::SetField(*painter, "radius", 0.3f);
        return o;
    }
    // Starts a flight without any grab before it. The throw is announced and the first positioning
    // step made inside this call; with a flight time of 0 even the outcome is reported before it
    // returns.
    void ThrowNow(SceneObject& o) {
        GrabbedObjectInPlace(engine::Ref<SceneObject>(o), Owner::Enemy).Invoke();
    }

    EnemyAI* ai = nullptr;
};

TEST_F(EnemyThrowTest, AHitArrivesOneFrameAfterTheFirstStepPastItsFlightTime) {
    test::EventRecorder<EnemyHitScreen> hits;
    test::EventRecorder<EnemyThrowsObject> throws;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    Step();
    ThrowNow(rock);
    EXPECT_EQ(throws.Count(), 1);
    // 0.5 s at 1/60 s per frame: the 30th step reaches t = 1, the outcome follows on the next frame.
    Step(29);
    // The throw itself made the first of the 30 positioning steps, so these 29 frames complete
    // them and the object has arrived, but the report still waits for the next frame.
    EXPECT_EQ(hits.Count(), 0);
    Step(1);
    EXPECT_EQ(hits.Count(), 1);
    const Vector3& pixel = ai->SplatPosition();
    EXPECT_GE(pixel.x, 0);
    // The splat pixel lies in a half-open range: 0 is allowed, the width and height themselves are
    // not. Its z stays 0 because it is a screen position.
    EXPECT_LT(pixel.x, engine::Screen::Width());
    EXPECT_GE(pixel.y, 0);
    EXPECT_LT(pixel.y, engine::Screen::Height());
    EXPECT_EQ(pixel.z, 0);
    // The hit point lies on the view ray through that pixel, close to the camera.
    engine::Camera* camera = engine::Camera::Main();
    // Projecting the object's final position back to the screen must give the reported pixel,
    // within 0.05 pixels for rounding.
    Vector3 onScreen = camera->WorldToScreenPoint(rock.GetTransform().Position());
    EXPECT_NEAR(onScreen.x, pixel.x, 0.05f);
    EXPECT_NEAR(onScreen.y, pixel.y, 0.05f);
}

TEST_F(EnemyThrowTest, AZeroFlightTimeReportsAtOnceWithoutMovingTheObject) {
    test::SetField(*ai, "_throwingTime", 0.0f);
    test::EventRecorder<EnemyHitScreen> hits;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    Step();
    ThrowNow(rock);
    // No frame runs between the throw and this check, so the report must come from within the
    // event itself.
    EXPECT_EQ(hits.Count(), 1);
    EXPECT_EQ(rock.GetTransform().Position(), Vector3(0, 2, 10));
}

TEST_F(EnemyThrowTest, AFlightShorterThanAFrameTakesOneStepThenReportsNextFrame) {
    // 0.001 s is far below a frame of about 0.0167 s, so a single step already passes the end of
    // the flight.
    test::SetField(*ai, "_throwingTime", 0.001f);
    test::EventRecorder<EnemyHitScreen> hits;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    Step();
    ThrowNow(rock);
    EXPECT_EQ(hits.Count(), 0);
    EXPECT_NE(rock.GetTransform().Position(), Vector3(0, 2, 10)) << "the one positioning step ran";
    Step();
    EXPECT_EQ(hits.Count(), 1);
}

TEST_F(EnemyThrowTest, AMissFliesAboveTheCameraAndRemovesTheObject) {
    Accuracy(0);
    // With no angular spread a miss goes straight up from the camera, which stays at the origin. A
    // range of 6 therefore puts the landing point at (0, 6, 0).
    test::SetField(*ai, "_throwinAngulargRange", 0.0f);
    test::SetField(*ai, "_throwingRange", 6.0f);
    test::EventRecorder<EnemyMissed> misses;
    test::EventRecorder<EnemyHitScreen> hits;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    engine::Ref<SceneObject> ref(rock);
    // Where the object is when the miss is reported (it is destroyed at the end of that frame).
    Vector3 landed(-1, -1, -1);
    // The position is taken inside the event because the object is gone soon after. If the handler
    // never ran, landed would keep (-1, -1, -1) and fail the distance check below.
    auto onMiss = EventHandler<EnemyMissed>::Bind(this, [&](const EnemyMissed&) {
        if (ref) landed = ref->GetTransform().Position();
    });
    EnemyMissed::AddListener(onMiss);
    Step();
    ThrowNow(rock);
    // A 0.5 s flight sums thirty 1/60 s frames; rounding decides whether it lands on the 30th or 31st.
    for (int frame = 0; frame < 32 && misses.Count() == 0; ++frame) Step();
    // The handler captures locals of this test by reference, so it has to be removed before they
    // go out of scope.
    EnemyMissed::RemoveListener(onMiss);
    EXPECT_EQ(misses.Count(), 1);
    EXPECT_EQ(hits.Count(), 0);
    EXPECT_NEAR((landed - Vector3(0, 6, 0)).Magnitude(), 0, 1e-4f);
    Step(1);
    EXPECT_FALSE(ref) << "a miss is destroyed at once";
}

TEST_F(EnemyThrowTest, ADestroyedObjectEndsItsFlightSilently) {
    test::EventRecorder<EnemyHitScreen> hits;
    test::EventRecorder<EnemyMissed> misses;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    Step();
    ThrowNow(rock);
    Step(5);
    GetScene().Destroy(rock);
    // The flight needs about 30 frames and 5 have passed, so 40 more go well beyond the moment at
    // which an outcome would have been reported.
    Step(40);
    EXPECT_EQ(hits.Count() + misses.Count(), 0);
}

TEST_F(EnemyThrowTest, AHitObjectBreaksUpAfterItsLifetimeOnTheScreen) {
    test::SetField(*ai, "_throwingTime", 0.0f);
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    rock.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    rock.AddComponent<DestroyIfToLow>();
    auto* destroyable = rock.AddComponent<Destroyable>();
    Step();
    ThrowNow(rock);
    // The hit happens at once and the lifetime on the screen is 0.25 s: after 0.2 s the object is
    // still whole, after 0.3 s in total it has broken up.
    StepSeconds(0.2f);
    EXPECT_FALSE(destroyable->IsUsed());
    StepSeconds(0.1f);
    EXPECT_TRUE(destroyable->IsUsed());
}

TEST_F(EnemyThrowTest, GrabbedObjectInPlaceOfThePlayerIsIgnored) {
    test::EventRecorder<EnemyThrowsObject> throws;
    SceneObject& rock = Throwable(Vector3(0, 2, 10));
    GrabbedObjectInPlace(engine::Ref<SceneObject>(rock), Owner::Player).Invoke();
    EXPECT_EQ(throws.Count(), 0);
}

// From spawn to hand: the snap follows the hold point, the grab takes the first enemy throwable.
class EnemyGrabTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        SceneObject& rig = GetScene().CreateObject("EnemyRig");
        auto* snap = rig.AddComponent<SnapEnemyObjectToHoldPoint>();
        // The components receive plain pointers to the two variables. The fixture owns them, so
        // they must stay alive while the scene runs.
        test::SetField(*snap, "_holdPoint", hand.get());
        filter = rig.AddComponent<EnemyObjectFilter>();
        auto* grabber = rig.AddComponent<EnemyObjectGrabber>();
        test::SetField(*grabber, "_grabbedObject", held.get());
        test::SetField(*grabber, "_endScale", Vector3(2, 2, 2));
        test::SetField(*grabber, "_grabbingTime", 0.1f);
        test::SetField(*grabber, "_objectFilter", engine::Ref<ObjectFilter>(*filter));
        auto* trigger = rig.AddComponent<EnemyGrabberOnSpawnTrigger>();
        test::SetField(*trigger, "_objectGrabber", engine::Ref<ObjectGrabber>(*grabber));
        hand->Value = Vector3(1, 2, 3);
    }
    // Owner and throwable component are in place before ObjectSpawned is raised, because the
    // filter and the grab react inside that event. Passing false for throwable gives an object
    // that is no candidate.
    SceneObject& Spawn(Owner owner, bool throwable = true) {
        SceneObject& o = GetScene().CreateObject("Spawned");
        o.AddComponent<Grabbable>()->SetOwner(owner);
        if (throwable) o.AddComponent<::Throwable>();
        ObjectSpawned(engine::Ref<SceneObject>(o)).Invoke();
        return o;
    }
    std::unique_ptr<Vector3Variable> hand = std::make_unique<Vector3Variable>();
    std::unique_ptr<SceneObjectVariable> held = std::make_unique<SceneObjectVariable>();
    EnemyObjectFilter* filter = nullptr;
};

TEST_F(EnemyGrabTest, AnEnemySpawnIsCarriedByTheHandAndReportedInPlaceAfterItsScaleTween) {
    test::EventRecorder<GrabbedObjectInPlace> inPlace;
    SceneObject& rock = Spawn(Owner::Enemy);
    EXPECT_NE(rock.GetComponent<FollowVector3Variable>(), nullptr);
    Step(2);
    EXPECT_EQ(rock.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(rock.GetComponent<Grabbable>(), nullptr) << "a grabbed object can be chosen no more";
    // The scale tween takes 0.1 s, so 0.15 s more is enough for it to end at scale 2 and for the
    // object to be reported in place.
    StepSeconds(0.15f);
    EXPECT_EQ(inPlace.Count(), 1);
    EXPECT_NEAR(rock.GetTransform().LocalScale().x, 2, 1e-5f);
    ObjectThrowed(Owner::Enemy, engine::Ref<SceneObject>(rock), Vector3()).Invoke();
    // The hand moves away after the throw. An object that still followed it would go to (9, 9, 9)
    // instead of staying at (1, 2, 3).
    hand->Value = Vector3(9, 9, 9);
    Step(2);
    EXPECT_EQ(rock.GetTransform().Position(), Vector3(1, 2, 3)) << "the thrown object left the hand";
}

TEST_F(EnemyGrabTest, APlayerSpawnOnlyGrabsAWaitingEnemyThrowable) {
    test::EventRecorder<ObjectGrabbed> grabs;
    Spawn(Owner::Player);
    EXPECT_EQ(grabs.Count(), 0);
    Spawn(Owner::Enemy, false);  // not throwable: no candidate
    EXPECT_EQ(grabs.Count(), 0);
    // Any object in the variable marks the hand as taken. The spawn that follows would otherwise
    // qualify, being an enemy's and throwable.
    held->Value = &GetScene().CreateObject("Busy");
    Spawn(Owner::Enemy);
    EXPECT_EQ(grabs.Count(), 0) << "an occupied hand variable stops the grab";
}

TEST_F(EnemyGrabTest, TwoSpawnsInOneFrameGrabTwoDifferentObjects) {
    std::vector<SceneObject*> grabbed;
    struct Listener {
        std::vector<SceneObject*>* out;
        void On(const ObjectGrabbed& e) { out->push_back(e.GrabbedObject.Get()); }
    } listener{&grabbed};
    ObjectGrabbed::AddListener(&listener, &Listener::On);
    // No frame runs between the two spawns. The first grab does not yet block the second, so both
    // go through and must not pick the same object.
    Spawn(Owner::Enemy);
    Spawn(Owner::Enemy);
    // The listener lives on the stack and writes into a local vector, so it must be removed before
    // the test returns.
    ObjectGrabbed::RemoveListener(&listener, &Listener::On);
    ASSERT_EQ(grabbed.size(), 2u);
    EXPECT_NE(grabbed[0], grabbed[1]);
}

// The enemy's body counts each new throwable that strikes it.
class EnemyBodyTest : public test::WorldTest {};

// A strike counts when the throwable differs from the one that struck last. The sequence a, a,
// wall, b, a gives the counts 1, 1, 1, 2, 3: the repeat of a is a bounce, the wall is not
// throwable, and a counts again once b has come between.
TEST_F(EnemyBodyTest, OnlyANewThrowableCountsAsAHit) {
    SceneObject& body = GetScene().CreateObject("Body");
    auto* controller = body.AddComponent<EnemyCharacterCollisionController>();
    SceneObject& a = GetScene().CreateObject("A");
    a.AddComponent<::Throwable>();
    SceneObject& b = GetScene().CreateObject("B");
    b.AddComponent<::Throwable>();
    SceneObject& wall = GetScene().CreateObject("Wall");
    // Calls the collision handler directly with just the other object filled in, so neither
    // colliders nor physics steps are needed.
    auto touch = [&](SceneObject& other) {
        engine::Collision c;
        c.sceneObject = &other;
        controller->OnCollisionEnter(c);
    };
    test::EventRecorder<EnemyGotHit> hits;
    touch(a);
    touch(a);  // a bounce
    EXPECT_EQ(hits.Count(), 1);
    touch(wall);
    EXPECT_EQ(hits.Count(), 1);
    touch(b);
    touch(a);  // struck again after another object
    EXPECT_EQ(hits.Count(), 3);
}

}  // namespace
