/*
 * Covers four small helpers around aiming and grabbing, each with its own scene: the arrow
 * display, the enemy's throwing hand, the report that a throw clip has ended, and the clean-up of
 * a drifting object when it is grabbed. The helpers are driven by direct calls or by ObjectGrabbed
 * events, and the results are read from the image, the rig weight, the event bus or the components
 * left on an object. The fixture adds just the tween manager to the usual test world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/gameplay/objects/DestroyAfterTime.h"
#include "game/gameplay/objects/StaticMoveController.h"
#include "game/gameplay/player/AnimationController.h"
#include "game/gameplay/player/PendulumTargeting.h"
#include "game/gameplay/player/ThrowAnimationController.h"
#include "game/gameplay/player/TrrowableGrabbedController.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class PlayerHelpersTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::InstallTweens(App());
    }
};

TEST_F(PlayerHelpersTest, TheArrowFollowsTheAngleThenFillsWithTheForce) {
    auto minForce = std::make_unique<FloatVariable>();
    auto maxForce = std::make_unique<FloatVariable>();
    auto angle = std::make_unique<FloatVariable>();
    auto force = std::make_unique<FloatVariable>();
    minForce->Value = 10;
    maxForce->Value = 20;
    SceneObject& canvas = GetScene().CreateObjectWith<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& arrow = GetScene().CreateObjectWith<engine::RectTransform>("Arrow", &canvas.GetTransform());
    auto* fill = arrow.AddComponent<engine::Image>();
    PendulumTargeting* pendulum = nullptr;
    {
        // The inner block closes the batch once the pendulum's fields are set, so the checks below
        // see it after that point.
        engine::Scene::CreationBatch batch(GetScene());
        pendulum = GetScene().CreateObject("Pendulum").AddComponent<PendulumTargeting>();
        test::SetField(*pendulum, "_minForce", minForce.get());
        test::SetField(*pendulum, "_maxForce", maxForce.get());
        test::SetField(*pendulum, "currentDirection", angle.get());
        test::SetField(*pendulum, "currentStrength", force.get());
        test::SetField(
            *pendulum, "arrowImageTransform",
            Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&arrow.GetTransform())));
        test::SetField(*pendulum, "_fill", Ref<engine::Image>(fill));
    }
    EXPECT_EQ(pendulum->State(), PendulumTargeting::PendulumState::Stop);
    // The arrow starts out full; the force does not affect it until the force stage.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);

    angle->Value = 20;
    pendulum->SetState(PendulumTargeting::PendulumState::Start);
    Step();
    // A turn of -20 degrees reads back as 360 - 20 = 340.
    EXPECT_NEAR(arrow.GetTransform().LocalEulerAngles().z, 340, 1e-3f) << "clockwise for a positive angle";

    force->Value = 12.5f;
    pendulum->SetState(PendulumTargeting::PendulumState::ForceSelection);
    Step();
    // The fill is the force's place within its bounds: (12.5 - 10) / (20 - 10) = 0.25.
    EXPECT_NEAR(fill->FillAmount(), 0.25f, 1e-6f);

    pendulum->SetState(PendulumTargeting::PendulumState::Stop);
    // A force of 20 would fill the arrow completely, so an unchanged 0.25 shows that the stopped
    // pendulum ignores new values.
    force->Value = 20;
    angle->Value = -5;
    Step();
    EXPECT_NEAR(fill->FillAmount(), 0.25f, 1e-6f) << "stopped";
}

TEST_F(PlayerHelpersTest, TheEnemysGrabLetsTheHandGoAndFiresTheThrowThenTheClipSnapsItBack) {
    SceneObject& enemy = GetScene().CreateObject("Enemy");
    auto* rig = enemy.AddComponent<engine::Rig>();
    auto* animator = enemy.AddComponent<engine::Animator>();
    ThrowAnimationController* controller = nullptr;
    {
        engine::Scene::CreationBatch batch(GetScene());
        controller = enemy.AddComponent<ThrowAnimationController>();
        test::SetField(*controller, "_rig", Ref<engine::Rig>(rig));
        test::SetField(*controller, "_animator", Ref<engine::Animator>(animator));
    }
    SceneObject& ball = GetScene().CreateObject("Ball");
    // Sent first with the player as owner, so the weight of 1 afterwards shows that the controller
    // looks at the owner and not just at the event.
    ObjectGrabbed(Ref<SceneObject>(ball), Owner::Player).Invoke();
    Step();
    EXPECT_FLOAT_EQ(rig->weight, 1) << "the player's grabs leave the enemy alone";

    ObjectGrabbed(Ref<SceneObject>(ball), Owner::Enemy).Invoke();
    // Checked before any frame runs: the trigger is set while the event is being delivered,
    // whereas the hand's weight takes time to fall.
    EXPECT_TRUE(animator->IsTriggerSet(ThrowAnimationController::ThrowTrigger()));
    // The weight must be strictly between 0 and 1 here, which rules out an instant release; after
    // 1.1 seconds in all it has reached 0.
    StepSeconds(0.5f);
    EXPECT_GT(rig->weight, 0.0f);
    EXPECT_LT(rig->weight, 1.0f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig->weight, 0);

    // Called by hand in place of the clip, and the weight is given a second to return to 1.
    controller->SnapHandEvent();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(rig->weight, 1);
}

TEST_F(PlayerHelpersTest, TheThrowClipsEndIsReportedOnTheBus) {
    int ended = 0;
    // The lambda holds a reference to the local counter, so the listener has to be removed before
    // the test returns. Other states are ignored, so the count covers ends alone.
    auto handler = EventHandler<ThrowingAnimation>::Bind(&ended, [&](const ThrowingAnimation& e) {
        if (e.State == ThrowingAnimationState::Ended) ++ended;
    });
    ThrowingAnimation::AddListener(handler);
    GetScene().CreateObject("Enemy").AddComponent<AnimationController>()->End();
    ThrowingAnimation::RemoveListener(handler);
    EXPECT_EQ(ended, 1);
}

TEST_F(PlayerHelpersTest, AGrabbedDrifterStopsDriftingAndLosesItsTimeLimit) {
    // The return type is written out because a deduced one would drop the reference and ask for a
    // copy of the scene object.
    auto make = [&](const char* name) -> SceneObject& {
        SceneObject& o = GetScene().CreateObject(name);
        o.AddComponent<StaticMoveController>();
        o.AddComponent<DestroyAfterTime>();
        o.AddComponent<TrrowableGrabbedController>();
        return o;
    };
    SceneObject& grabbed = make("Grabbed");
    SceneObject& other = make("Other");
    // Both objects get the same event; the controller on each must compare the grabbed object with
    // its own.
    ObjectGrabbed(Ref<SceneObject>(grabbed), Owner::Enemy).Invoke();
    Step();
    EXPECT_EQ(grabbed.GetComponent<StaticMoveController>(), nullptr);
    EXPECT_EQ(grabbed.GetComponent<DestroyAfterTime>(), nullptr);
    // The controller removes itself along with the other two components, while the object that was
    // not grabbed keeps its own.
    EXPECT_EQ(grabbed.GetComponent<TrrowableGrabbedController>(), nullptr);
    EXPECT_NE(other.GetComponent<StaticMoveController>(), nullptr);
    EXPECT_NE(other.GetComponent<TrrowableGrabbedController>(), nullptr);
}

}  // namespace
