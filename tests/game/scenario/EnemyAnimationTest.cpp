#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

// The first level's enemy as content wires it: its animator idles, swings the throwing arm on every
// throw (the hand lets go of its rig and the clip's event snaps it back on), and squashes on every hit.
class EnemyAnimationTest : public test::DuelWorld {
protected:
    void SetUp() override {
        DuelWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            SetSpawnWeight("PlayerCleanersChance", 0));  // this player only throws at the enemy
    }
};

TEST_F(EnemyAnimationTest, TheEnemyIdlesSwingsItsArmToThrowAndFlinchesWhenHit) {
    StartLevel();
    auto animators = GetScene().FindObjectsOfType<engine::Animator>();
    auto rigs = GetScene().FindObjectsOfType<engine::Rig>();
    ASSERT_EQ(animators.size(), 1u);
    ASSERT_EQ(rigs.size(), 1u);
    engine::Animator* animator = animators.front();
    engine::Rig* rig = rigs.front();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    std::set<std::string> statesAtThrow, statesAfterHit;
    float lowestWeight = 1, weightAfterSnap = 0;
    int throwsSeen = 0, hitsSeen = 0;
    for (int frame = 0; frame < 60 * 60 && record.finishes.empty(); ++frame) {
        PlayOneFrame(record.playerThrows == static_cast<int>(record.progressTotals.size()));
        if (record.enemyThrows > throwsSeen) {
            throwsSeen = record.enemyThrows;
            statesAtThrow.insert(animator->CurrentStateName());
        }
        if (static_cast<int>(record.progressTotals.size()) > hitsSeen) {
            hitsSeen = static_cast<int>(record.progressTotals.size());
            Step();  // the trigger is taken on the animator's next update
            statesAfterHit.insert(animator->CurrentStateName());
        }
        lowestWeight = std::min(lowestWeight, rig->weight);
        if (animator->CurrentStateName() == "Idle" && lowestWeight < 0.5f)
            weightAfterSnap = std::max(weightAfterSnap, rig->weight);
    }
    ASSERT_GT(throwsSeen, 0);
    ASSERT_GT(hitsSeen, 0);
    EXPECT_EQ(statesAtThrow, (std::set<std::string>{"Throw"}))
        << "the arm is mid-swing when the object leaves";
    EXPECT_EQ(statesAfterHit, (std::set<std::string>{"Hit"}));
    EXPECT_LT(lowestWeight, 0.5f) << "the hand lets go of its rig for the swing";
    EXPECT_GT(weightAfterSnap, 0.5f) << "the clip's SnapHandEvent snaps it back on";
}

}  // namespace
