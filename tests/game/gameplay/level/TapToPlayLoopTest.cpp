/*
 * Checks the cycle of tap, play, end, pause and next level that TapToPlayLoop drives. Taps and
 * level ends are raised as events, and CycleLog records the start requests and transitions that
 * come back. The loop reads the saved index when a tap starts a level and raises it after a win.
 * After an end it ignores taps until its delay has run out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/level/TapToPlayLoop.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace {

/// The level-cycle records the loop raises, in order.
struct CycleLog {
    std::vector<std::string> lines;
    EventSubscriptions subscriptions;
    CycleLog() {
        subscriptions.Subscribe<LevelStartRequested>(this, &CycleLog::OnStart);
        subscriptions.Subscribe<LevelTransitionStarted>(this, &CycleLog::OnTransitionStarted);
        subscriptions.Subscribe<LevelTransitionFinished>(this, &CycleLog::OnTransitionFinished);
    }
    void OnStart(const LevelStartRequested& e) { lines.push_back(engine::Format("start {0}", e.Index)); }
    void OnTransitionStarted(const LevelTransitionStarted&) { lines.push_back("transition"); }
    void OnTransitionFinished(const LevelTransitionFinished&) { lines.push_back("home"); }
};

class TapToPlayLoopTest : public test::GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        loop = GetScene().CreateObject("Loop").AddComponent<TapToPlayLoop>();
        // Half a second is the pause the timed tests step around: 0.4 s falls inside it and 0.6 s
        // past it.
        test::SetField(*loop, "_transitionDelay", 0.5f);
        Step();
    }
    // The position is fixed because the tests vary only whether the tap landed on the interface.
    static void Tap(bool overUI = false) { TapDetected(engine::Vector2(100, 200), overUI).Invoke(); }
    static int SavedIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }

    TapToPlayLoop* loop = nullptr;
    CycleLog log;
};

TEST_F(TapToPlayLoopTest, ATapStartsTheSavedLevelOnceAndLaterTapsPlay) {
    GameState::Default().Get<LevelIndexSavable>()->SetValue(2);
    Tap(true);
    EXPECT_TRUE(log.lines.empty()) << "a tap on the interface starts nothing";
    Tap();
    // The level is already under way, so this tap belongs to play and must not request a second
    // start.
    Tap();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start 2"}));
    EXPECT_FALSE(loop->IsWaitingForTap());
}

TEST_F(TapToPlayLoopTest, AWonLevelAdvancesTheIndexAndTheNextLevelWaitsForATap) {
    Tap();
    LevelFinished(0, LevelResult::Completed, 3).Invoke();
    // The index is raised as soon as the win arrives and not when the pause ends.
    EXPECT_EQ(SavedIndex(), 1);
    Tap();  // during the pause between levels
    StepSeconds(0.4f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start 0"}));
    // Brings the time since the win to 0.6 s, past the 0.5 s delay. Both transition records
    // appear, and the tap made during the pause was not kept for later.
    StepSeconds(0.2f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start 0", "transition", "home"}));
    Tap();
    EXPECT_EQ(log.lines.back(), "start 1");
}

TEST_F(TapToPlayLoopTest, ALevelStartedElsewhereIsNotStartedAgainByTheNextTap) {
    // This start did not come from the loop, yet it must leave the waiting state, or the next tap
    // would request a level already running.
    LevelStarted(0, 3, 1.0f).Invoke();
    Tap();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TapToPlayLoopTest, ALostLevelKeepsTheIndexAndTheSameLevelComesBack) {
    Tap();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();
    LevelFinished(0, LevelResult::Failed, 0).Invoke();  // a second end of the same level changes nothing
    StepSeconds(0.6f);
    Tap();
    EXPECT_EQ(SavedIndex(), 0);
    // One transition pair for two ends shows that the second end did not begin another pause. The
    // same index 0 is then requested again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start 0", "transition", "home", "start 0"}));
}

}  // namespace
