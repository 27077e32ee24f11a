#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/enemy/EnemyAI.h"
#include "game/gameplay/level/CustomLevel.h"
#include "game/gameplay/paint/Paintable.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"
#include "tests/game/scenario/DuelWorld.h"

namespace {

// The shipped level list: twelve levels in order, then endless play drawn from level 5 on, never one of
// the last four played; hits to win and difficulty rise with the level number.
class LevelListTest : public test::DuelWorld {
protected:
    /// Loads the level of saved index `index` the way the transition does; returns its asset path.
    std::string Load(int index) {
        GameState::Default().Get<LevelIndexSavable>()->SetValue(index);
        LevelTransitionStarted().Invoke();
        Step();
        auto spawned = LevelSpawned::Last();
        return spawned && spawned->CustomLevel ? spawned->CustomLevel->ContentPath() : "";
    }
    static std::string Listed(int number) {
        return "resources/Levels/Level" + std::string(number < 10 ? "0" : "") + std::to_string(number) +
               ".json";
    }
};

TEST_F(LevelListTest, TwelveLevelsInOrderEachWithItsArenaAndEnemyThenEndlessPlayFromLevelFive) {
    Step();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Load(i), Listed(i + 1));
        // The arena's floor and backdrop take paint, and there is one enemy.
        int paintable = 0;
        for (Paintable* p : GetScene().FindObjectsOfType<Paintable>()) {
            const std::string name = p->GetSceneObject().Name();
            paintable += name == "Floor" || name == "Backdrop";
        }
        EXPECT_EQ(paintable, 2) << Listed(i + 1);
        EXPECT_EQ(GetScene().FindObjectsOfType<EnemyAI>().size(), 1u) << Listed(i + 1);
    }
    std::deque<std::string> recent;
    std::set<std::string> drawn;
    for (int i = 12; i < 60; ++i) {
        const std::string level = Load(i);
        ASSERT_GE(level, Listed(5)) << "index " << i;
        ASSERT_LE(level, Listed(12)) << "index " << i;
        EXPECT_EQ(std::count(recent.begin(), recent.end(), level), 0) << level << " again at index " << i;
        recent.push_back(level);
        if (recent.size() > 4) recent.pop_front();
        drawn.insert(level);
    }
    EXPECT_EQ(drawn.size(), 8u) << "every level from five on comes up";
    EXPECT_FALSE(Log().Contains(engine::LogLevel::Warning, "[LevelManager]"));
}

TEST_F(LevelListTest, HitsToWinAndDifficultyRiseWithTheLevelNumber) {
    Step();
    std::vector<int> required;
    std::vector<float> difficulty;
    for (int i : {0, 1, 4, 8, 11, 20, 40, 100}) {
        LevelStartRequested(i).Invoke();
        Step();
        required.push_back(LevelStarted::Last()->RequiredProgress);
        difficulty.push_back(LevelStarted::Last()->Difficulty);
    }
    EXPECT_EQ(required.front(), 3) << "the first level is won with three hits";
    EXPECT_EQ(required[4], 8) << "the twelfth needs eight";
    EXPECT_TRUE(std::is_sorted(required.begin(), required.end()));
    EXPECT_TRUE(std::is_sorted(difficulty.begin(), difficulty.end()));
    EXPECT_GT(required.back(), required[4]) << "endless play keeps getting harder";
    EXPECT_FLOAT_EQ(difficulty.back(), 1.0f);
}

// Layout check for every level: wherever the level puts its enemy and its obstacle, a straight throw at
// middle force still lands on the enemy.
TEST_F(LevelListTest, InEveryLevelAStraightThrowAtMiddleForceHitsTheEnemy) {
    ASSERT_NO_FATAL_FAILURE(SetSpawnWeight("PlayerCleanersChance", 0));
    Step();
    for (int i = 0; i < 12; ++i) {
        Load(i);
        LevelStartRequested(i).Invoke();
        const int throwsBefore = record.playerThrows;
        const size_t hitsBefore = record.progressTotals.size();
        for (int frame = 0; frame < 60 * 12 && record.progressTotals.size() == hitsBefore; ++frame)
            PlayOneFrame(record.playerThrows == throwsBefore);
        EXPECT_EQ(record.playerThrows, throwsBefore + 1) << Listed(i + 1);
        EXPECT_EQ(record.progressTotals.size(), hitsBefore + 1) << Listed(i + 1) << ": the throw missed";
    }
}

}  // namespace
