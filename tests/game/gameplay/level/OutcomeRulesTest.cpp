/*
 * Checks how progress and screen hits turn into the end of a level. Each test raises events with
 * Invoke and reads what OutcomeLog recorded through its own subscriptions, so the rules are seen
 * only through the events they raise and the hit points they save. LoseCondition takes its
 * allowance when LevelStarted arrives, so the tests raise that before any hit. The index in each
 * recorded end comes from the saved level index, which SetUp fixes at 7, and not from the
 * LevelStarted event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/level/LoseCondition.h"
#include "game/gameplay/level/WinCondition.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/game/gameplay/GameplayWorld.h"

namespace {

using Lines = std::vector<std::string>;

// Any value other than Completed or Failed is printed as Exited.
const char* ResultName(LevelResult r) {
    return r == LevelResult::Completed ? "Completed" : r == LevelResult::Failed ? "Failed" : "Exited";
}

/// The level's end, the hit points written and the deliveries around them, in order.
struct OutcomeLog {
    Lines lines;
    std::vector<int> hitPoints;
    EventSubscriptions subscriptions;

    // The handlers are bound to this object's address, so the log has to stay where it was built.
    // As a fixture member it is built before SetUp runs, so it also hears the events raised there.
    OutcomeLog() {
        subscriptions.Subscribe<LevelFinished>(this, &OutcomeLog::OnLevelFinished);
        subscriptions.Subscribe<SavableChanged>(this, &OutcomeLog::OnSavableChanged);
    }
    // Subscribed after the rule, so it shows which deliveries came before the level's end.
    void WatchCauses() {
        subscriptions.Subscribe<EnemyHitScreen>(this, &OutcomeLog::OnEnemyHitScreen);
        subscriptions.Subscribe<LevelProgressAdded>(this, &OutcomeLog::OnLevelProgressAdded);
    }
    void OnLevelFinished(const LevelFinished& e) {
        lines.push_back(engine::Format("Finished {0} {1} score {2}", e.LevelIndex, ResultName(e.LevelResult),
                                       e.TotalScore));
    }
    void OnSavableChanged(const SavableChanged& e) {
        // SavableChanged is raised for other saved values too, such as the level index. The cast
        // gives null for those, so only hit point writes are kept.
        if (auto hp = std::dynamic_pointer_cast<HPSavable>(e.Savable)) hitPoints.push_back(hp->Value());
    }
    void OnEnemyHitScreen(const EnemyHitScreen&) { lines.push_back("Hit"); }
    void OnLevelProgressAdded(const LevelProgressAdded& e) {
        lines.push_back(engine::Format("Progress {0}", e.TotalProgress));
    }
    // Hands over the lines and leaves the list empty, so each expectation covers only what
    // happened since the last call. The hitPoints list is not cleared and covers the whole test.
    Lines Take() { return std::exchange(lines, {}); }
};

class OutcomeRulesTest : public test::GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        GameState::Default().Get<LevelIndexSavable>()->SetValue(7);
    }
    static int HitPoints() { return GameState::Default().Get<HPSavable>()->Value(); }
    // The limit is written into the field after the component was added, so hits count against it
    // only once a LevelStarted has followed.
    LoseCondition& AddLoseCondition(int difficulty) {
        auto* lose = GetScene().CreateObject("Level").AddComponent<LoseCondition>();
        test::SetField(*lose, "_difficulty", difficulty);
        return *lose;
    }
    static void EnemyHits() { EnemyHitScreen({10, 10, 0}, nullptr, 1, engine::Color()).Invoke(); }

    OutcomeLog log;
};

TEST_F(OutcomeRulesTest, TheLevelIsWonExactlyWhenTheTotalReachesTheRequirement) {
    GetScene().CreateObject("Level").AddComponent<WinCondition>();
    // One WinCondition lives through the whole table. The outcome depends on total against
    // required and not on the sign of the change: -1 with 0/0 still wins, while -1 with 2/3 does
    // not.
    struct Case {
        int change, total, required;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {1, 1, 3, {}},
        {1, 2, 3, {}},
        {1, 3, 3, {"Finished 7 Completed score 0"}},
        {1, 3, 3, {"Finished 7 Completed score 0"}},  // a further hit finishes the level again
        {-1, 2, 3, {}},
        {1, 0, 0, {"Finished 7 Completed score 0"}},
        {-1, 0, 0, {"Finished 7 Completed score 0"}},
    };
    for (const Case& c : cases) {
        LevelProgressAdded(c.change, c.total, c.required).Invoke();
        EXPECT_EQ(log.Take(), c.expected) << c.change << " " << c.total << "/" << c.required;
    }
    // The score is the level's last total score once one was ever added.
    ScoreAdded(5, 42, {}).Invoke();
    // The end carries 42, the running total in ScoreAdded, and not the 5 that was added.
    LevelProgressAdded(1, 3, 3).Invoke();
    EXPECT_EQ(log.Take(), (Lines{"Finished 7 Completed score 42"}));
}

TEST_F(OutcomeRulesTest, TheFifthScreenHitFailsTheLevelAndCountsTheHitPointsDown) {
    AddLoseCondition(5);
    LevelStarted(7, 3, 0.5f).Invoke();
    // With a limit of 5 the hit points go 4, 3, 2, 1, 0, and the hit that brings them to 0 ends
    // the level.
    for (int hit = 1; hit <= 5; ++hit) EnemyHits();
    EXPECT_EQ(HitPoints(), 0);
    EXPECT_EQ(log.Take(), (Lines{"Finished 7 Failed score 0"}));
    // Hits still landing on the lost level run past the limit without failing it again.
    EnemyHits();
    EnemyHits();
    EXPECT_TRUE(log.Take().empty());
    // The first 5 is written by LevelStarted. Seven hits follow, five up to the loss and two after
    // it, which takes the value from 4 down to -2.
    EXPECT_EQ(log.hitPoints, (std::vector<int>{5, 4, 3, 2, 1, 0, -1, -2}));
}

TEST_F(OutcomeRulesTest, ARevivedLevelHasEveryHitPointBackAndCanBeLostAgain) {
    AddLoseCondition(5);
    LevelStarted(7, 3, 0.5f).Invoke();
    for (int hit = 1; hit <= 5; ++hit) EnemyHits();
    EXPECT_EQ(log.Take(), (Lines{"Finished 7 Failed score 0"}));
    ReviveUsed().Invoke();
    EXPECT_EQ(HitPoints(), 5);
    // Four hits stay silent and the fifth fails the level, so the revive gave back all five and
    // not just one more try.
    for (int hit = 1; hit <= 4; ++hit) EnemyHits();
    EXPECT_TRUE(log.Take().empty());
    EnemyHits();
    EXPECT_EQ(log.Take(), (Lines{"Finished 7 Failed score 0"}));
}

TEST_F(OutcomeRulesTest, AClearedScreenRestoresTheHitPointsAndTheFullAllowance) {
    AddLoseCondition(5);
    LevelStarted(7, 3, 0.5f).Invoke();
    // Three of five hits are used up here. Without a reset the second hit after the clear would
    // already end the level, so four silent hits prove the full allowance is back.
    for (int hit = 0; hit < 3; ++hit) EnemyHits();
    ScreenClearSplats().Invoke();
    EXPECT_EQ(HitPoints(), 5);
    for (int hit = 0; hit < 4; ++hit) EnemyHits();
    EXPECT_TRUE(log.Take().empty());
    EnemyHits();
    EXPECT_EQ(log.Take(), (Lines{"Finished 7 Failed score 0"}));
}

TEST_F(OutcomeRulesTest, HitsStillInFlightAfterAWinOrAnExitDoNotFailTheLevel) {
    for (LevelResult end : {LevelResult::Completed, LevelResult::Exited}) {
        SCOPED_TRACE(ResultName(end));
        // Each pass gets a fresh world with a LoseCondition of its own, while the log and the
        // saved index 7 carry on.
        MakeWorld({});
        AddLoseCondition(2);
        LevelStarted(7, 3, 0.5f).Invoke();
        // One of the two allowed hits is spent, so the first late hit would fail the level if the
        // rule were still counting.
        EnemyHits();
        LevelFinished(7, end, 0).Invoke();
        // Drops the end this test raised itself, which the log recorded like any other.
        log.Take();
        EnemyHits();  // the enemy's last throw lands after the end
        EnemyHits();
        EXPECT_TRUE(log.Take().empty()) << "no second end, for a level that was never played";
        LevelStarted(8, 3, 0.5f).Invoke();
        EnemyHits();
        EnemyHits();
        EXPECT_EQ(log.Take(), (Lines{"Finished 7 Failed score 0"})) << "the next level fails as before";
    }
}

TEST_F(OutcomeRulesTest, ANewLevelResetsTheCountAfterAFailure) {
    AddLoseCondition(2);
    LevelStarted(7, 3, 0.5f).Invoke();
    EnemyHits();
    EnemyHits();
    log.Take();
    LevelStarted(8, 3, 0.5f).Invoke();
    // The new start writes the limit of 2 again, so the single hit below leaves one to spare.
    EXPECT_EQ(HitPoints(), 2);
    EnemyHits();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(OutcomeRulesTest, ALimitOfZeroNeverFailsAndTheHitPointsGoNegative) {
    AddLoseCondition(0);
    LevelStarted(7, 3, 0.5f).Invoke();
    // The hit points start at 0 and the first hit takes them to -1, so no hit ever brings them to
    // 0, the point at which a level is lost.
    for (int hit = 0; hit < 4; ++hit) EnemyHits();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(HitPoints(), -4);
}

TEST_F(OutcomeRulesTest, TheLevelEndIsDeliveredAfterEveryHandlerOfItsCause) {
    GetScene().CreateObject("Level").AddComponent<WinCondition>();
    AddLoseCondition(1);
    // Watching starts after both rules were added, so a rule that raised the end from inside its
    // own handler would put Finished before Progress or Hit. The expected order shows the end
    // waiting until the cause has reached its other handlers.
    log.WatchCauses();
    LevelStarted(7, 3, 0.5f).Invoke();
    LevelProgressAdded(1, 3, 3).Invoke();
    LevelStarted(7, 3, 0.5f).Invoke();  // played again: a won level is not failed afterwards
    EnemyHits();
    EXPECT_EQ(log.Take(),
              (Lines{"Progress 3", "Finished 7 Completed score 0", "Hit", "Finished 7 Failed score 0"}));
}

}  // namespace
