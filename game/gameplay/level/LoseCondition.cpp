#include "game/gameplay/level/LoseCondition.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/level/LevelOutcome.h"

void LoseCondition::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &LoseCondition::OnLevelStarted);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &LoseCondition::OnEnemyHitScreen);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &LoseCondition::OnScreenClearSplats);
    subscriptions_.Subscribe<LevelFinished>(this, &LoseCondition::OnLevelFinished);
    subscriptions_.Subscribe<ReviveUsed>(this, &LoseCondition::OnReviveUsed);
}

void LoseCondition::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Failed) ended_ = true;
}

void LoseCondition::OnLevelStarted(const LevelStarted&) {
    ended_ = false;
    _enemyScore = 0;
    WriteHitPoints();
}

// A revive gives the player every hit point again, so the continued level can be lost again (kept at the
// limit, the count ran past it and the level could never end by hits).
void LoseCondition::OnReviveUsed(const ReviveUsed&) {
    _enemyScore = 0;
    WriteHitPoints();
}

// Only the hit that reaches the limit fails the level.
void LoseCondition::OnEnemyHitScreen(const EnemyHitScreen&) {
    _enemyScore += 1;
    WriteHitPoints();
    if (_enemyScore == _difficulty && !ended_) LevelOutcome::Finish(LevelResult::Failed);
}

void LoseCondition::OnScreenClearSplats(const ScreenClearSplats&) {
    _enemyScore = 0;
    WriteHitPoints();
}

void LoseCondition::WriteHitPoints() {
    GameState::Default().Get<HPSavable>()->SetValue(_difficulty - _enemyScore);
}
