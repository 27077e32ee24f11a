// Animator clips, triggers and events, rig constraints and skinning, headless.
#include <gtest/gtest.h>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

using namespace engine;

namespace {

// Only the time, in clip seconds, and the function name are set; every other field keeps its
// default.
AnimationEvent EventAt(float time, const char* functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = functionName;
    return e;
}

class AnimationTest : public test::WorldTest {};

/// Answers "SnapHandEvent" and "End" by counting, remembering the clip time of each call.
class EventCounter : public Component, public AnimationEventReceiver {
public:
    // One entry per call, in the order the events fired: the event's name and the state time read
    // inside the handler.
    std::vector<std::pair<std::string, float>> calls;
    // Must be set before the first event fires, as the handlers read through it without a check.
    // Not owned.
    Animator* animator = nullptr;
    EventCounter() {
        BindAnimationEvent("SnapHandEvent", [this] {
            calls.push_back({"SnapHandEvent", animator->StateTime()});
        });
        BindAnimationEvent("End", [this] { calls.push_back({"End", animator->StateTime()}); });
    }
};

// A clip of one second that does not ask for looping. It moves the child named Arm from y = 0 to y
// = 2, so the arm's height is twice the clip time, and it has one event inside the clip and one
// exactly at its end.
std::shared_ptr<AnimationClip> ThrowClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1;
    AnimationTrack arm;
    arm.path = "Arm";
    arm.property = AnimatedProperty::LocalPosition;
    // Linear takes start time, start value, end time and end value: at 0.25 s the curve gives 0.5.
    arm.y = Curve::Linear(0, 0, 1, 2);
    clip->tracks.push_back(arm);
    clip->events = {EventAt(0.4f, "SnapHandEvent"), EventAt(1.0f, "End")};
    return clip;
}

// Runs one throw from the trigger to the return to Idle, in uneven steps, and checks the calls and
// the arm after each step.
TEST_F(AnimationTest, TriggerStartsTheClipAndEventsFireAtTheirClipTimes) {
    SceneObject& enemy = GetScene().CreateObject("Enemy");
    SceneObject& arm = GetScene().CreateObject("Arm", &enemy.GetTransform());
    auto* animator = enemy.AddComponent<Animator>();
    auto* counter = enemy.AddComponent<EventCounter>();
    counter->animator = animator;
    auto clip = ThrowClip();
    animator->states = {{"Idle", nullptr, 1, nullptr}, {"Throw", clip.get(), 1, clip}};
    // The first transition leads to Throw on the Throw trigger; the second goes back to Idle once
    // the clip has run its length.
    animator->transitions = {{"", "Throw", "Throw", 1}, {"Throw", "Idle", "", 1}};
    animator->defaultState = "Idle";
    // One advance without the trigger shows that the animator stays in its default state until
    // asked.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger(Animator::StringToHash("Throw"));
    struct Step {
        float dt;
        size_t calls;
        float armY;
    };
    // The clip time after each step is 0.25, 0.35, 0.45, 0.95 and 1.15. The event at 0.4 falls in
    // the third step and the one at 1.0 in the fifth. The first row also shows that the step which
    // takes the trigger already moves the clip by its full 0.25.
    const Step steps[] = {
        {0.25f, 0, 0.5f}, {0.1f, 0, 0.7f}, {0.1f, 1, 0.9f}, {0.5f, 1, 1.9f}, {0.2f, 2, 2.0f}};
    for (const Step& s : steps) {
        animator->Advance(s.dt);
        EXPECT_EQ(counter->calls.size(), s.calls);
        // The last step ends in Idle, where the arm is no longer driven by the clip, so its height
        // is compared only while Throw is current.
        if (animator->CurrentStateName() == "Throw") {
            EXPECT_NEAR(arm.GetTransform().LocalPosition().y, s.armY, 1e-4f);
        }
    }
    ASSERT_EQ(counter->calls.size(), 2u);
    EXPECT_EQ(counter->calls[0].first, "SnapHandEvent");
    EXPECT_NEAR(counter->calls[0].second, 0.45f, 1e-4f);  // the frame that passed 0.4 s
    EXPECT_EQ(counter->calls[1].first, "End");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // left on exit time
    // Taking the transition uses the trigger up; if it stayed set, Idle would lead straight into
    // another throw.
    EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Throw")));
}

// An event at time 0 must fire on the first advance and again at each wrap, neither skipped nor
// doubled at the seam.
TEST_F(AnimationTest, LoopingClipFiresItsEventEveryCycle) {
    SceneObject& o = GetScene().CreateObject("Bob");
    auto* animator = o.AddComponent<Animator>();
    auto* counter = o.AddComponent<EventCounter>();
    counter->animator = animator;
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 0.5f;
    clip->loop = true;
    clip->events = {EventAt(0.0f, "End")};
    animator->states = {{"Loop", clip.get(), 1, clip}};
    animator->defaultState = "Loop";
    // 0.125 is exact in binary, so the fourth and eighth steps land exactly on the cycle ends at
    // 0.5 and 1.0.
    for (int i = 0; i < 10; ++i) animator->Advance(0.125f);  // 1.25 s: cycles start at 0, 0.5, 1.0
    EXPECT_EQ(counter->calls.size(), 3u);
}

TEST_F(AnimationTest, EventWithoutReceiverIsReported) {
    SceneObject& o = GetScene().CreateObject("Lonely");
    auto* animator = o.AddComponent<Animator>();
    auto clip = ThrowClip();
    animator->states = {{"Throw", clip.get(), 1, clip}};
    animator->defaultState = "Throw";
    // Passes the event at 0.4 but not the one at 1.0, so the warning looked for is about
    // SnapHandEvent.
    animator->Advance(0.5f);
    EXPECT_TRUE(Log().Contains(LogLevel::Warning, "SnapHandEvent"));
}

TEST_F(AnimationTest, RigWeightBlendsTheHandTowardsItsTarget) {
    SceneObject& root = GetScene().CreateObject("Enemy");
    auto* rig = root.AddComponent<Rig>();
    SceneObject& hand = GetScene().CreateObject("Hand", &root.GetTransform());
    SceneObject& target = GetScene().CreateObject("Target");
    target.GetTransform().SetPosition({4, 0, 0});
    target.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* c = GetScene().CreateObject("HandConstraint", &root.GetTransform()).AddComponent<RigConstraint>();
    c->constrained = &hand.GetTransform();
    c->target = &target.GetTransform();
    const float weights[] = {0, 0.25f, 1};
    for (float w : weights) {
        // The blend starts from the hand's present pose, so the pose is reset for each weight; the
        // expected 4 * w and 90 * w count from the origin and no turn.
        hand.GetTransform().SetPosition({0, 0, 0});
        hand.GetTransform().SetRotation(Quaternion::Identity());
        rig->weight = w;
        // Called directly, so that exactly one blend is applied per weight.
        c->LateUpdate();
        EXPECT_NEAR(hand.GetTransform().Position().x, 4 * w, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(hand.GetTransform().Rotation(), Quaternion::Identity()), 90 * w, 0.05f);
    }
}

TEST_F(AnimationTest, BakedPoseFollowsTheBones) {
    // A vertical strip of three vertices: the bottom one on bone 0, the top one on bone 1, the middle
    // one half on each.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    // An untouched BoneWeight puts its full weight on bone 0 through its first slot. So b1 only
    // redirects that slot to bone 1, and half fills a second slot and splits the weight.
    BoneWeight b0, b1, half;
    b1.boneIndex[0] = 1;
    half.boneIndex[1] = 1;
    half.weight[0] = half.weight[1] = 0.5f;
    mesh->SetBoneWeights({b0, half, b1});
    // Bone 1 sits at y = 1 in the bind pose.
    mesh->SetBindposes({Matrix4x4::Identity(), Matrix4x4::Translate({0, -1, 0})});
    SceneObject& body = GetScene().CreateObject("Body");
    body.GetTransform().SetPosition({10, 0, 0});
    body.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& bone0 = GetScene().CreateObject("Hip", &body.GetTransform());
    SceneObject& bone1 = GetScene().CreateObject("Spine", &bone0.GetTransform());
    bone1.GetTransform().SetLocalPosition({0, 1, 0});
    auto* smr = body.AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    smr->bones = {&bone0.GetTransform(), &bone1.GetTransform()};
    Mesh baked;
    smr->BakeMesh(baked);
    ASSERT_EQ(baked.VertexCount(), 3);
    // The bind pose takes the top vertex from (0, 2, 0) to (0, 1, 0) in the spine's space, and the
    // spine's own offset of 1 puts it back at y = 2. The body's position and scale do not show in
    // the baked vertices.
    EXPECT_NEAR(baked.Vertices()[2].y, 2, 1e-4f);  // bind pose is the rest pose
    // Bend the spine 90 degrees about z: the top vertex swings to (-1, 1, 0) in the body's space.
    bone1.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    smr->BakeMesh(baked);
    struct Case {
        int vertex;
        Vector3 expected;
    };
    // In the spine's space the top vertex is (0, 1, 0); the bend turns it to (-1, 0, 0), and the
    // spine's offset gives (-1, 1, 0). The middle vertex sits on the spine's pivot, so both of its
    // bones leave it at (0, 1, 0).
    const Case cases[] = {{0, {0, 0, 0}}, {2, {-1, 1, 0}}, {1, {0, 1, 0}}};
    for (const Case& c : cases) {
        EXPECT_NEAR(baked.Vertices()[c.vertex].x, c.expected.x, 1e-4f) << c.vertex;
        EXPECT_NEAR(baked.Vertices()[c.vertex].y, c.expected.y, 1e-4f) << c.vertex;
    }
    smr->BakeMesh(baked, true);  // the body's scale kept in the vertices
    // The bent x of -1 times the body's scale of 2. The body's position of 10 is still left out,
    // or this would be 8.
    EXPECT_NEAR(baked.Vertices()[2].x, -2, 1e-4f);
}

}  // namespace
