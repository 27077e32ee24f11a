/*
 * Raises the hit event on an enemy and reads which animator state is playing afterwards. The
 * fixture builds the animator in code and hands it to the reaction component by field name. Events
 * alternate with frames, because the state is read only after the animator has had a step to
 * follow its transitions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/gameplay/enemy/EnemyHitReaction.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

// An enemy whose animator idles and has a hit state reached from anywhere on the trigger "Hit".
class EnemyHitReactionTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneObject& enemy = GetScene().CreateObject("Enemy");
        engine::Scene::CreationBatch batch(GetScene());
        animator = enemy.AddComponent<engine::Animator>();
        for (const char* name : {"Idle", "Hit"}) {
            engine::AnimatorState state;
            state.name = name;
            state.ownedClip = std::make_shared<engine::AnimationClip>();
            state.ownedClip->length = 0.4f;
            state.ownedClip->loop = std::string(name) == "Idle";
            // The clip reference points at the object that ownedClip owns. The copy pushed into
            // states shares that ownership, so the clip outlives this pass of the loop.
            state.clip = engine::Ref<engine::AnimationClip>(*state.ownedClip);
            animator->states.push_back(state);
        }
        animator->transitions = {{"", "Hit", "Hit", 1}, {"Hit", "Idle", "", 1}};
        animator->defaultState = "Idle";
        auto* reaction = enemy.AddComponent<EnemyHitReaction>();
        test::SetField(*reaction, "_animator", engine::Ref<engine::Animator>(*animator));
    }
    engine::Animator* animator = nullptr;
};

TEST_F(EnemyHitReactionTest, EveryHitPlaysTheHitClipAndTheEnemyCalmsDownAfterIt) {
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EnemyGotHit(nullptr).Invoke();
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
    // The Hit clip lasts 0.4 s and its transition back to Idle names no trigger, so 0.6 s is
    // enough to play it out and leave.
    StepSeconds(0.6f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EnemyGotHit(nullptr).Invoke();  // a second hit plays it again
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hit");
}

}  // namespace
