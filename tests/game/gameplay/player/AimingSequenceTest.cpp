/*
 * Drives the whole aiming rig with taps, level events and frames, and checks the order of the
 * events it sends and the values it leaves in the shared variables. AimingLog turns the events
 * into text lines and keeps the throw vectors, while the fixture owns the variables and builds the
 * rig. A test usually calls Hold(), then Tap() and Step(), and compares log.Take() after each
 * stage, so an expected list covers just what came since the previous Take(). The last test checks
 * the throw formula directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/ObjectThrower.h"
#include "game/gameplay/player/SetRotationOnStart.h"
#include "game/gameplay/player/SetThrowingAngle.h"
#include "game/gameplay/player/SetThrowingForce.h"
#include "game/gameplay/player/ThrowerTrigger.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/player/AimingRig.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;

// Maps anything other than Started to "Ended", so a new phase value would show up in the log as an
// end.
const char* Phase(VariableSettingPhase p) {
    return p == VariableSettingPhase::Started ? "Started" : "Ended";
}

/// Every aiming record, one line each, in delivery order.
struct AimingLog {
    std::vector<std::string> lines;
    std::vector<Vector3> impulses;
    // Declared last and so destroyed first, before the vectors that the handlers write to.
    EventSubscriptions subscriptions;

    AimingLog() {
        subscriptions.Subscribe<VariableSetting>(this, &AimingLog::OnVariableSetting);
        subscriptions.Subscribe<AngleSetting>(this, &AimingLog::OnAngleSetting);
        subscriptions.Subscribe<ForceSetting>(this, &AimingLog::OnForceSetting);
        subscriptions.Subscribe<ReadyToThrow>(this, &AimingLog::OnReadyToThrow);
        subscriptions.Subscribe<ObjectThrowed>(this, &AimingLog::OnObjectThrowed);
    }
    void OnVariableSetting(const VariableSetting& e) {
        lines.push_back(std::string("Variable ") + Phase(e.VariableSettingPhase));
    }
    void OnAngleSetting(const AngleSetting& e) {
        lines.push_back(std::string("Angle ") + Phase(e.AngleSettingPhase));
    }
    void OnForceSetting(const ForceSetting& e) {
        lines.push_back(std::string("Force ") + Phase(e.ForceSettingPhase));
    }
    void OnReadyToThrow(const ReadyToThrow&) { lines.push_back("Ready"); }
    void OnObjectThrowed(const ObjectThrowed& e) {
        // The reference is tested before its name is read, so a throw event with an empty
        // reference is logged as "none".
        lines.push_back(std::string("Throwed ") + (e.ThrowedObject ? e.ThrowedObject->Name() : "none"));
        impulses.push_back(e.ForceVector);
    }
    // Hands over the collected lines and leaves the list empty for the next stage. The impulses
    // are not cleared, so they pile up over a whole test.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

// The variables come in as a base class, so tests can write angle->Value or grabbed->Value
// directly, and Variables() passes the same objects to the rig.
class AimingSequenceTest : public test::WorldTest, protected test::OwnedAimingVariables {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The force bounds are set before the rig exists, so its first frame already sees a range
        // of 10 to 20.
        minForce->Value = 10;
        maxForce->Value = 20;
        test::BuildAimingRig(GetScene(), Variables(), 10.0f, 5.0f);
        // Each test starts with a rig that has already been through one frame.
        Step();
    }

    /// Puts an object in the hand the way the grabber does when its flight ends.
    engine::SceneObject& Hold(const std::string& name) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        // The variable is filled before the event goes out, so a listener that looks up the
        // grabbed object finds it there.
        grabbed->Value = &object;
        GrabbedObjectInPlace(engine::Ref<engine::SceneObject>(object), Owner::Player).Invoke();
        return object;
    }
    void Tap() { TapDetected({10, 10}, false).Invoke(); }

    AimingLog log;
};

// Walks through one complete throw: hold, fix the angle, fix the force, throw, and then a tap with
// an empty hand.
TEST_F(AimingSequenceTest, TwoTapsFixAngleThenForceAndTheThrowFollowsAtTheNextFrame) {
    Hold("Ball");
    EXPECT_EQ(log.Take(), (Lines{"Variable Started", "Angle Started"}));

    Step(10);
    // Comparing two neighbouring frames shows movement without tying the test to a certain angle.
    float sweptAngle = angle->Value;
    Step();
    EXPECT_NE(angle->Value, sweptAngle) << "the angle sweeps";

    Tap();
    // One tap ends the angle only: the force starts after the tap was delivered to everyone.
    EXPECT_EQ(log.Take(), (Lines{"Angle Ended", "Force Started"}));
    // Ten further frames must leave this value alone, since the first tap has ended the angle
    // sweep and the force now moves instead.
    float fixedAngle = angle->Value;
    Step(10);
    EXPECT_EQ(angle->Value, fixedAngle);
    float sweptForce = force->Value;
    Step();
    EXPECT_NE(force->Value, sweptForce) << "the force sweeps";

    Tap();
    EXPECT_EQ(log.Take(), (Lines{"Force Ended", "Variable Ended", "Ready"}));
    EXPECT_TRUE(grabbed->Value) << "thrown only at the next frame update";
    // Read before the next frame because the throw in that frame has to use exactly this force.
    float fixedForce = force->Value;

    Step();
    EXPECT_EQ(log.Take(), (Lines{"Throwed Ball"}));
    // The ball was never turned, so it faces forward, and 10 is the vertical angle that SetUp gave
    // the rig.
    Vector3 expected = ObjectThrower::ThrowImpulse(Vector3::Forward(), fixedAngle, 10, fixedForce);
    EXPECT_NEAR((log.impulses.back() - expected).Magnitude(), 0, 1e-4f);
    EXPECT_FALSE(grabbed->Value);
    EXPECT_FALSE(ready->Value);
    EXPECT_EQ(force->Value, fixedForce);

    Step(5);
    Tap();
    EXPECT_TRUE(log.Take().empty()) << "an empty hand does not aim";
}

// The object is announced for the enemy and is not written to the grabbed variable. The log must
// be empty even after a frame has passed.
TEST_F(AimingSequenceTest, EnemyObjectsInPlaceStartNoAiming) {
    engine::SceneObject& object = GetScene().CreateObject("EnemyBall");
    GrabbedObjectInPlace(engine::Ref<engine::SceneObject>(object), Owner::Enemy).Invoke();
    Step();
    EXPECT_TRUE(log.Take().empty());
}

// The single tap puts the rig in its force stage, so the ball vanishes while the force is
// sweeping. Neither "Force Ended" nor "Ready" may appear, as either would mean that the force was
// chosen.
TEST_F(AimingSequenceTest, AHeldObjectThatVanishesEndsAimingWithoutAThrow) {
    engine::SceneObject& ball = Hold("Ball");
    Tap();
    log.Take();
    GetScene().Destroy(ball);
    Step(2);  // destroyed at the end of the first frame, noticed in the next
    EXPECT_EQ(log.Take(), (Lines{"Variable Ended"}));
    float stopped = force->Value;
    Step(5);
    EXPECT_EQ(force->Value, stopped) << "both sweepers stop";
    Tap();
    EXPECT_TRUE(log.Take().empty());
}

// No tap is made, so the level ends while the angle is still sweeping. The log goes straight to
// "Variable Ended" and "Ready", without an angle end or a force stage.
TEST_F(AimingSequenceTest, AFinishedLevelThrowsTheHeldObjectWithTheCurrentValues) {
    Hold("Ball");
    Step(3);
    log.Take();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    EXPECT_EQ(log.Take(), (Lines{"Variable Ended", "Ready"}));
    Step();
    EXPECT_EQ(log.Take(), (Lines{"Throwed Ball"}));
}

TEST_F(AimingSequenceTest, AReadyFlagLeftSetThrowsTheNextObjectAsSoonAsItIsInTheHand) {
    engine::SceneObject& first = Hold("First");
    Tap();
    Tap();
    log.Take();
    // Removed at once, before the frame that would have thrown it. The second tap has already set
    // the ready flag, and with nothing to throw the flag stays set.
    GetScene().DestroyImmediate(first);
    Step();
    EXPECT_TRUE(ready->Value);
    EXPECT_TRUE(log.Take().empty());

    engine::SceneObject& second = GetScene().CreateObject("Second");
    // No GrabbedObjectInPlace is sent, so aiming does not start again; the leftover flag alone
    // releases the second object.
    grabbed->Value = &second;  // stored by the grabber when its flight begins
    Step();
    EXPECT_EQ(log.Take(), (Lines{"Throwed Second"}));
}

TEST_F(AimingSequenceTest, TheAngleSweepsAcrossItsRangeAndTheForceBetweenItsBounds) {
    Hold("Ball");
    float low = 1e9f, high = -1e9f;
    std::vector<float> angles;
    for (int frame = 0; frame < 240; ++frame) {  // four seconds
        Step();
        angles.push_back(angle->Value);
        low = std::min(low, angle->Value);
        high = std::max(high, angle->Value);
    }
    // At 60 frames a second the angle moves 60 / 60 = 1 degree a frame, so the sampled extreme can
    // miss the true end by up to one degree.
    EXPECT_NEAR(low, -30, 1.01f);
    EXPECT_NEAR(high, 30, 1.01f);
    // 30 degrees at 60 degrees a second: one full swing back and forth takes two seconds.
    for (size_t i = 0; i + 120 < angles.size(); ++i) ASSERT_NEAR(angles[i], angles[i + 120], 0.05f) << i;

    Tap();
    // Both trackers start again at impossible extremes, so that the first force sample replaces
    // them.
    low = 1e9f, high = -1e9f;
    std::vector<float> forces;
    for (int frame = 0; frame < 480; ++frame) {  // eight seconds
        Step();
        if (!forces.empty()) {
            // At 5 a second a frame may change the force by at most 5 / 60, about 0.083. A jump
            // from 20 straight back to 10 would fail here, although it would still pass the bounds
            // checks below.
            ASSERT_LE(std::fabs(force->Value - forces.back()), 5.0f / 60.0f + 1e-3f) << frame;
        }
        forces.push_back(force->Value);
        low = std::min(low, force->Value);
        high = std::max(high, force->Value);
    }
    // The tolerance is a little more than one frame's change of 0.083, which is how far a sample
    // can lie from the turning point.
    EXPECT_NEAR(low, 10, 0.1f);
    EXPECT_NEAR(high, 20, 0.1f);
    // From 10 to 20 and back at 5 a second: four seconds.
    for (size_t i = 0; i + 240 < forces.size(); ++i) ASSERT_NEAR(forces[i], forces[i + 240], 0.01f) << i;
}

TEST_F(AimingSequenceTest, SweepsWithoutRoomStayAtTheirLowerEndInsteadOfBecomingUndefined) {
    // Data that breaks the rule (a positive half-width, a maximum above the minimum) must not throw
    // with an undefined angle or force.
    auto* angleSetter = GetScene().FindObjectOfType<SetThrowingAngle>();
    test::SetField(*angleSetter, "_maxAngle", 0.0f);
    // Both bounds are now 10, so the force range has no width. The change comes after the rig's
    // first frame, so it also checks that the setter follows the variable's current value.
    maxForce->Value = minForce->Value;
    Hold("Ball");
    Step(5);
    EXPECT_EQ(angle->Value, 0);
    Tap();
    Step(5);
    EXPECT_EQ(force->Value, 10);
}

TEST_F(AimingSequenceTest, AnObjectTurnedToFaceTheCameraIsThrownBackwards) {
    engine::SceneObject& sponge = GetScene().CreateObject("Sponge");
    test::SetField(*sponge.AddComponent<SetRotationOnStart>(), "_eulerAngles", Vector3(0, 180, 0));
    // Gives SetRotationOnStart a frame to turn the sponge before it is handed over.
    Step();
    grabbed->Value = &sponge;
    GrabbedObjectInPlace(engine::Ref<engine::SceneObject>(sponge), Owner::Player).Invoke();
    Step();
    Tap();
    Step();
    Tap();
    Step();
    ASSERT_EQ(log.impulses.size(), 1u);
    // The sign alone is checked because the swept angle is not fixed here. Even at 30 degrees
    // aside and 10 down, the backward share is cos 30 * cos 10, about 0.85 of the force, so it
    // cannot come out positive.
    EXPECT_LT(Vector3::Dot(log.impulses[0], Vector3::Forward()), 0);
}

TEST(ObjectThrower, TheImpulseTurnsRightByTheAngleAndDownByTheTilt) {
    struct Case {
        Vector3 forward;
        float angle, verticalAngle, force;
        Vector3 expected;
    };
    // s is 0.5 and c about 0.866. With angle and tilt both 30, the tilt leaves c of the force
    // level, and the angle splits that into s * c = 0.433 to the right and c * c = 0.75 ahead,
    // with 0.5 going down. The length stays 1.
    const float s = std::sin(30 * engine::Mathf::Deg2Rad), c = std::cos(30 * engine::Mathf::Deg2Rad);
    const std::vector<Case> cases = {
        {Vector3::Forward(), 0, 0, 7, {0, 0, 7}},
        {Vector3::Forward(), 30, 0, 2, {2 * s, 0, 2 * c}},
        {Vector3::Forward(), -30, 0, 2, {-2 * s, 0, 2 * c}},
        {Vector3::Forward(), 0, 30, 1, {0, -s, c}},
        {Vector3::Forward(), 30, 30, 1, {s * c, -s, c * c}},
        // An object facing the camera is thrown back towards it.
        {Vector3::Back(), 0, 0, 3, {0, 0, -3}},
    };
    for (const Case& k : cases) {
        Vector3 impulse = ObjectThrower::ThrowImpulse(k.forward, k.angle, k.verticalAngle, k.force);
        EXPECT_NEAR((impulse - k.expected).Magnitude(), 0, 1e-5f) << k.angle << " " << k.verticalAngle;
    }
}

}  // namespace
