#include "game/gameplay/level/LoseCondition.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/gameplay/level/LevelOutcome.h"

void LoseCondition::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &LoseCondition::OnLevelStarted);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &LoseCondition::OnEnemyHitScreen);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &LoseCondition::OnScreenClearSplats);
    subscriptions_.Subscribe<LevelFinished>(this, &LoseCondition::OnLevelFinished);
}

void LoseCondition::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Failed) ended_ = true;
}

void LoseCondition::OnLevelStarted(const LevelStarted&) {
    ended_ = false;
    _enemyScore = 0;
    WriteHitPoints();
}

// Only the hit that reaches the limit fails the level; after a revive the count runs past it and the
// hit points go negative until the screen is cleared.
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
