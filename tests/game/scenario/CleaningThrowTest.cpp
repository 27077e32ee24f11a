#include <gtest/gtest.h>

#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

// The player's spawner of the first level offers only cleaning sponges (its tomatoes get no weight): the
// same taps that throw a tomato at the enemy throw a sponge back into the player's own face, which wipes
// the view.
class CleaningThrowTest : public test::DuelWorld {
protected:
    void SetUp() override {
        DuelWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerTomatoesChance", 0));
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 1));
    }
};

TEST_F(CleaningThrowTest, ASpongeThrownBackwardsClearsTheSplatsAndRestoresTheHitPoints) {
    StartLevel();
    for (int frame = 0; frame < 60 * 60 && record.enemyHits < 2; ++frame) Step();
    ASSERT_EQ(record.enemyHits, 2);
    ASSERT_EQ(splats->CurrentSplats().size(), 2u);
    ASSERT_EQ(record.HitPoints(), 3);

    for (int frame = 0; frame < 60 * 30 && record.clears == 0; ++frame)
        PlayOneFrame(record.playerThrows == 0);
    ASSERT_EQ(record.clears, 1);
    Step();  // removals happen at the end of a frame

    EXPECT_EQ(record.playerThrows, 1);
    EXPECT_EQ(record.backwardPlayerThrows, 1) << "the sponge flies back at the camera";
    EXPECT_FALSE(record.lastPlayerThrow) << "the sponge is used up";
    // Only hits after the wipe may be on the view again.
    const int hitsSinceClear = record.enemyHits - record.enemyHitsAtClear.front();
    EXPECT_EQ(static_cast<int>(splats->CurrentSplats().size()), hitsSinceClear);
    EXPECT_EQ(SplatsInScene(), hitsSinceClear);
    EXPECT_EQ(record.HitPoints(), 5 - hitsSinceClear);
    EXPECT_TRUE(record.progressTotals.empty()) << "a cleaning throw is no hit on the enemy";
    EXPECT_TRUE(record.finishes.empty());
}

}  // namespace
