/*
 * Tests the way from a tap to an object in the hand: the trigger hears the tap, the grabber asks
 * the filter for an object, and a timed flight ends at the hold point. GrabLog records the start
 * and the end of that flight as text. The fixture wires the three components on one rig and offers
 * Throwable() to place candidates at chosen distances from the grab point at the origin. Taps
 * count only between LevelStarted and LevelFinished, so the tests that grab something send
 * LevelStarted first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/Grabbable.h"
#include "game/gameplay/player/GrabberOnTapTrigger.h"
#include "game/gameplay/player/ObjectGrabber.h"
#include "game/gameplay/player/Throwable.h"
#include "game/gameplay/player/ThrowableFilter.h"
#include "game/gameplay/player/Unparent.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Lines = std::vector<std::string>;

struct GrabLog {
    Lines lines;
    // Declared after the lines, so it is destroyed before the list that its handlers append to.
    EventSubscriptions subscriptions;
    GrabLog() {
        subscriptions.Subscribe<ObjectGrabbed>(this, &GrabLog::OnObjectGrabbed);
        subscriptions.Subscribe<GrabbedObjectInPlace>(this, &GrabLog::OnGrabbedObjectInPlace);
    }
    // Accepts an empty reference, so an event about a vanished object can still be logged.
    static std::string Name(const engine::Ref<SceneObject>& o) { return o ? o->Name() : "none"; }
    void OnObjectGrabbed(const ObjectGrabbed& e) { lines.push_back("Grabbed " + Name(e.GrabbedObject)); }
    void OnGrabbedObjectInPlace(const GrabbedObjectInPlace& e) {
        lines.push_back("InPlace " + Name(e.GrabbedObject));
    }
    Lines Take() { return std::exchange(lines, {}); }
};

class GrabbingTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
        // With the grab point at the origin, an object's distance is simply the length of its
        // position.
        grabPoint->Value = Vector3(0, 0, 0);
        holdPoint->Value = Vector3(0, 1, -2);
        SceneObject& rig = GetScene().CreateObject("Rig");
        filter = rig.AddComponent<ThrowableFilter>();
        test::SetField(*filter, "_grabPoint", grabPoint.get());
        auto* grabber = rig.AddComponent<ObjectGrabber>();
        test::SetField(*grabber, "_objectHoldPoint", holdPoint.get());
        test::SetField(*grabber, "_grabbedObject", grabbed.get());
        test::SetField(*grabber, "_endScale", Vector3(0.5f, 0.5f, 0.5f));
        test::SetField(*grabber, "_grabbingTime", 0.5f);
        // The grabber knows the filter through its ObjectFilter base, while the fixture keeps the
        // concrete pointer to query it directly.
        test::SetField(*grabber, "_objectFilter", engine::Ref<ObjectFilter>(filter));
        auto* trigger = rig.AddComponent<GrabberOnTapTrigger>();
        test::SetField(*trigger, "_objectGrabber", engine::Ref<ObjectGrabber>(grabber));
    }

    SceneObject& Throwable(const std::string& name, Vector3 position, Owner owner = Owner::Player,
                           bool throwable = true) {
        SceneObject& o = GetScene().CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Grabbable>()->SetOwner(owner);
        // The leading :: is needed because inside this class the plain name means the helper
        // method, which hides the component type.
        if (throwable) o.AddComponent<::Throwable>();
        return o;
    }
    static void Tap() { TapDetected({5, 5}, true).Invoke(); }

    std::unique_ptr<Vector3Variable> grabPoint = std::make_unique<Vector3Variable>();
    std::unique_ptr<Vector3Variable> holdPoint = std::make_unique<Vector3Variable>();
    std::unique_ptr<SceneObjectVariable> grabbed = std::make_unique<SceneObjectVariable>();
    ThrowableFilter* filter = nullptr;
    GrabLog log;
};

// The expected object is 2 away. The three closer ones, at 1, 0.5 and 0.1, each fail for one
// reason: the owner, the missing component or being inactive. Far, at 3, is valid but loses on
// distance.
TEST_F(GrabbingTest, TheFilterOffersTheNearestActivePlayerThrowable) {
    Throwable("Far", {3, 0, 0});
    Throwable("Near", {0, 2, 0});
    Throwable("EnemyCloser", {1, 0, 0}, Owner::Enemy);
    Throwable("NotThrowable", {0, 0, 0.5f}, Owner::Player, false);
    Throwable("Inactive", {0.1f, 0, 0}).SetActive(false);
    EXPECT_EQ(filter->GetObject()->Name(), "Near");
}

// All three lie exactly 2 from the origin, on different axes, so the order of creation decides.
TEST_F(GrabbingTest, EqualDistancesKeepTheSceneOrder) {
    Throwable("First", {0, 0, 2});
    Throwable("Second", {0, 2, 0});
    Throwable("Third", {2, 0, 0});
    EXPECT_EQ(filter->GetObject()->Name(), "First");
}

TEST_F(GrabbingTest, ATapDuringALevelFliesTheNearestObjectIntoTheHand) {
    SceneObject& ball = Throwable("Ball", {0, 0, 1});
    Throwable("Other", {0, 0, 3});
    Tap();
    EXPECT_TRUE(log.Take().empty()) << "no level is running";

    LevelStarted(0, 3, 0).Invoke();
    Tap();
    EXPECT_EQ(log.Take(), (Lines{"Grabbed Ball"}));
    EXPECT_EQ(grabbed->Value.Get(), &ball);
    // Half of the 0.5 second flight. The grabbed variable is already filled, which is why the next
    // tap is refused although nothing has arrived yet.
    StepSeconds(0.25f);
    Tap();  // during the flight: the hand is not empty
    EXPECT_TRUE(log.Take().empty());
    // Brings the total to 0.55 seconds, just past the end of the flight.
    StepSeconds(0.3f);
    EXPECT_EQ(log.Take(), (Lines{"InPlace Ball"}));
    EXPECT_NEAR((ball.GetTransform().Position() - holdPoint->Value).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR((ball.GetTransform().LocalScale() - Vector3(0.5f, 0.5f, 0.5f)).Magnitude(), 0, 1e-4f);
    EXPECT_EQ(ball.GetComponent<Grabbable>(), nullptr) << "a grabbed object is never offered again";
}

TEST_F(GrabbingTest, AGrabbedObjectIsNeverOfferedAgainEvenAfterItLeftTheHand) {
    Throwable("Ball", {0, 0, 1});
    Throwable("Other", {0, 0, 3});
    LevelStarted(0, 3, 0).Invoke();
    Tap();
    StepSeconds(0.6f);
    // The ball now rests at the hold point (0, 1, -2), about 2.24 from the origin and so still
    // closer than Other at 3. Distance alone would pick it again.
    grabbed->Value = nullptr;  // thrown; it lies in the scene, still nearest
    log.Take();
    Tap();
    EXPECT_EQ(log.Take(), (Lines{"Grabbed Other"}));
}

// The level is started first, so the empty log shows that the finish turned grabbing off and not
// that it was never on.
TEST_F(GrabbingTest, TapsStopGrabbingWhenTheLevelFinishes) {
    Throwable("Ball", {0, 0, 1});
    LevelStarted(0, 3, 0).Invoke();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    Tap();
    EXPECT_TRUE(log.Take().empty());
}

// If the second request got through, the log would also show a grab of Other, which is still free.
TEST_F(GrabbingTest, TwoStartsAskTwicePerTapAndTheFullHandRefusesTheSecond) {
    Throwable("Ball", {0, 0, 1});
    Throwable("Other", {0, 0, 3});
    LevelStarted(0, 3, 0).Invoke();
    LevelStarted(0, 3, 0).Invoke();
    Tap();
    EXPECT_EQ(log.Take(), (Lines{"Grabbed Ball"}));
}

TEST_F(GrabbingTest, AnObjectDestroyedInFlightNeverArrivesAndTheHandIsEmptyAgain) {
    SceneObject& ball = Throwable("Ball", {0, 0, 1});
    Throwable("Other", {0, 0, 3});
    LevelStarted(0, 3, 0).Invoke();
    Tap();
    Step();
    GetScene().Destroy(ball);
    // Twice the flight time, so a late arrival would have shown up in the log.
    StepSeconds(1);
    EXPECT_EQ(log.Take(), (Lines{"Grabbed Ball"}));
    // A full hand refuses taps, so this second grab shows that the destroyed ball no longer counts
    // as held.
    Tap();
    EXPECT_EQ(log.Take(), (Lines{"Grabbed Other"}));
}

TEST_F(GrabbingTest, ACompanionStaysBehindAndShrinksAwayWhenItsThrowableIsGrabbed) {
    SceneObject& shelf = GetScene().CreateObject("Shelf");
    SceneObject& ball = Throwable("Ball", {0, 0, 1});
    // Gives the ball a parent, so the label has somewhere to go when it leaves the ball: the test
    // expects it beside the ball under the shelf.
    ball.GetTransform().SetParent(&shelf.GetTransform());
    SceneObject& label = GetScene().CreateObject("Label", &ball.GetTransform());
    auto* unparent = label.AddComponent<Unparent>();
    test::SetField(*unparent, "_mainSceneObject", engine::Ref<SceneObject>(ball));
    // The plain reference to the label must not be used once the object is destroyed, so its end
    // is checked through this Ref.
    engine::Ref<SceneObject> labelRef(label);
    Step();
    EXPECT_EQ(label.GetTransform().Parent(), &shelf.GetTransform());

    LevelStarted(0, 3, 0).Invoke();
    Tap();
    StepSeconds(0.25f);
    // Caught halfway, to show that the label shrinks over time before it disappears.
    EXPECT_LT(label.GetTransform().LocalScale().x, 1.0f);
    StepSeconds(0.3f);
    EXPECT_FALSE(labelRef) << "gone once it has shrunk";
}

}  // namespace
