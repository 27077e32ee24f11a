#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

// The real duel scene on real Bullet physics, played by scripted taps at real frames. The first level
// mixes a cleaning sponge in now and then; this player only throws at the enemy, so the sponges get no
// weight here (the cleaning scenario plays them).
class PlayerWinsDuelTest : public test::DuelWorld {
protected:
    void SetUp() override {
        DuelWorld::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 0));
    }
    /// One object at a time: the next grab waits until the last throw has landed on the enemy.
    bool ThrowInFlight() const {
        return record.playerThrows > static_cast<int>(record.progressTotals.size());
    }
};

TEST_F(PlayerWinsDuelTest, ScriptedTapsGrabAimAndThrowUntilTheLevelIsWon) {
    StartLevel();
    for (int frame = 0; frame < 60 * 60 && record.finishes.empty(); ++frame) PlayOneFrame(!ThrowInFlight());
    StepSeconds(2);  // nothing more arrives after the end

    EXPECT_EQ(record.progressTotals, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.finishes, (std::vector<LevelResult>{LevelResult::Completed}));
    EXPECT_EQ(record.playerThrows, 3) << "every throw hit";
}

}  // namespace
