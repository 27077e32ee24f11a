/*
 * Passes each new running total to Set and puts the counter back to 0 through Initialize when a
 * level starts.
 */
#include "game/ui/framework/ScoreCounter.h"

void ScoreCounter::Awake() {
    Counter::Awake();
    subscriptions_.Subscribe<ScoreAdded>(this, &ScoreCounter::OnScoreAdded);
    subscriptions_.Subscribe<LevelStarted>(this, &ScoreCounter::OnLevelStarted);
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& e) {
    Set(e.TotalScore);
}

void ScoreCounter::OnLevelStarted(const LevelStarted&) {
    Initialize(0);
}
