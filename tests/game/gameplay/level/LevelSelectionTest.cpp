/*
 * Checks how a saved index becomes an entry of the level list, without a scene or events.
 * Configure takes the list length, the first level open to random draws and the number of recent
 * levels to avoid. Choose returns an index inside the list as it is and draws at random for one
 * beyond it, while a queue of limited size remembers the latest choices. Tests that draw seed the
 * generator first, so their runs are repeatable.
 */
#include "game/gameplay/level/LevelSelection.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Lets an expected queue be written inside EXPECT_EQ: the call's parentheses keep the commas of
// the braced list from splitting the macro's arguments.
std::deque<int> Queue(std::initializer_list<int> v) {
    return std::deque<int>(v);
}

TEST(LevelSelection, TenLevelsPlayInOrderThenDrawFromTheTailAvoidingRecentOnes) {
    engine::Random::Seed(7);
    LevelSelection selection;
    selection.Configure(10, 5, 3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(selection.Choose(i), i);
    EXPECT_EQ(selection.PlayedLevels(), Queue({7, 8, 9}));

    int drawn = selection.Choose(10);
    EXPECT_TRUE(drawn == 5 || drawn == 6) << drawn;
    // The new draw pushes out the oldest entry, 7, which keeps the queue at three.
    EXPECT_EQ(selection.PlayedLevels(), Queue({8, 9, drawn}));
}

TEST(LevelSelection, RandomDrawsNeverRepeatAnyOfTheLastPlayedLevels) {
    engine::Random::Seed(99);
    LevelSelection selection;
    selection.Configure(6, 2, 3);  // candidates 2..5, three of them excluded each time
    std::vector<int> history;
    for (int n = 0; n < 500; ++n) {
        int level = selection.Choose(100 + n);
        ASSERT_GE(level, 2);
        ASSERT_LT(level, 6);
        // Looks back at most three draws, and fewer at the start while the history is shorter.
        // From the fourth draw on, three of the four candidates are excluded and one is left.
        for (size_t back = 1; back <= 3 && back <= history.size(); ++back)
            ASSERT_NE(level, history[history.size() - back]) << "draw " << n;
        history.push_back(level);
    }
}

TEST(LevelSelection, WithoutExclusionRandomLevelsMayRepeatBackToBack) {
    engine::Random::Seed(3);
    LevelSelection selection;
    selection.Configure(3, 1, 0);
    int previous = selection.Choose(50);
    bool repeated = false;
    // Levels 1 and 2 are the only candidates and nothing is excluded, so a repeat soon turns up;
    // the limit of 100 just keeps the loop finite.
    for (int n = 0; n < 100 && !repeated; ++n) {
        int level = selection.Choose(50);
        repeated = level == previous;
        previous = level;
    }
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(selection.PlayedLevels().empty());
}

TEST(LevelSelection, OrderedLevelsInTheQueueTakePlacesButExcludeNothing) {
    // Seeded once outside the loop, so the 200 runs continue one random sequence; seeding in each
    // run would repeat the same draw and leave other levels unseen.
    engine::Random::Seed(11);
    std::vector<bool> seen(10, false);
    for (int run = 0; run < 200; ++run) {
        LevelSelection selection;
        selection.Configure(10, 5, 3);
        // Leaves 2, 3 and 4 in the queue. They lie below the random range, so all of 5 to 9 remain
        // open to the draw.
        for (int i = 0; i <= 4; ++i) selection.Choose(i);
        int drawn = selection.Choose(10);
        ASSERT_GE(drawn, 5);
        seen[drawn] = true;
        ASSERT_EQ(selection.PlayedLevels(), Queue({3, 4, drawn}));
    }
    for (int level = 5; level < 10; ++level) EXPECT_TRUE(seen[level]) << level;
}

TEST(LevelSelection, ConfigureForgetsThePlayedLevels) {
    LevelSelection selection;
    selection.Configure(4, 0, 2);
    selection.Choose(0);
    selection.Choose(1);
    // Even the same settings as before clear the queue.
    selection.Configure(4, 0, 2);
    EXPECT_TRUE(selection.PlayedLevels().empty());
}

struct ValidationCase {
    int levels, minRandom, playedSize;
    int usedMin, usedSize;
    std::vector<std::string> warnings;
};

// The first random level must lie inside the list, and the excluded levels must be fewer than the
// candidates left. With 10 levels and a minimum of 5 there are five candidates, so size 3 fits and
// 5 does not. The minimum is settled first: for 12 and 12 it becomes 0, which opens ten
// candidates, and 12 is still too many. An empty list gives no warning.
TEST(LevelSelection, ValidationReplacesSettingsThatDoNotFitTheList) {
    const std::vector<ValidationCase> cases = {
        {10, 5, 3, 5, 3, {}},
        {10, 9, 0, 9, 0, {}},
        {10, 10, 3, 0, 3, {"[LevelManager] Min Random Level changed to 0!"}},
        // Too large falls back to no exclusion, not to the largest size allowed.
        {10, 5, 5, 5, 0, {"[LevelManager] Played Levels Size changed to 0!"}},
        {10, 0, 10, 0, 0, {"[LevelManager] Played Levels Size changed to 0!"}},
        {10,
         12,
         12,
         0,
         0,
         {"[LevelManager] Min Random Level changed to 0!",
          "[LevelManager] Played Levels Size changed to 0!"}},
        {0, 0, 0, 0, 0, {}},
        {3, -2, 1, 0, 1, {"[LevelManager] Min Random Level changed to 0!"}},
    };
    for (const ValidationCase& c : cases) {
        // Created before Configure, because the warnings are logged during that call.
        engine::LogCapture log;
        LevelSelection selection;
        selection.Configure(c.levels, c.minRandom, c.playedSize);
        SCOPED_TRACE(testing::Message()
                     << c.levels << " levels, min " << c.minRandom << ", size " << c.playedSize);
        EXPECT_EQ(selection.UsedMinRandomLevel(), c.usedMin);
        EXPECT_EQ(selection.UsedPlayedLevelsSize(), c.usedSize);
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning), c.warnings);
    }
}

}  // namespace

// A saved index is outside data: whatever a damaged or edited save holds picks an entry of the list.
TEST(LevelSelection, DamagedSavedIndicesStillPickAnEntryOfTheList) {
    engine::Random::Seed(3);
    struct Case {
        int saved;
        bool warns;
    };
    // A negative index warns and gives entry 0. Indices 9 and INT32_MAX are merely past the four
    // levels, so they lead to an ordinary random draw without a warning.
    for (Case c : {Case{-1, true}, Case{INT32_MIN, true}, Case{INT32_MAX, false}, Case{9, false}}) {
        SCOPED_TRACE(c.saved);
        LevelSelection selection;
        selection.Configure(4, 1, 2);
        engine::LogCapture log;
        int level = selection.Choose(c.saved);
        EXPECT_GE(level, 0);
        EXPECT_LT(level, 4);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is negative"), c.warns);
        if (c.warns) {
            EXPECT_EQ(level, 0);
        }
    }
}
