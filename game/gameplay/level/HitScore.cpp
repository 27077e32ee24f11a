/*
 * Keeps the running level's score from LevelStarted and EnemyGotHit, and publishes each change as
 * ScoreAdded.
 */
#include "game/gameplay/level/HitScore.h"

#include "engine/physics/Collision.h"
#include "game/foundation/save/SavedValues.h"

void HitScore::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &HitScore::OnLevelStarted);
    subscriptions_.Subscribe<EnemyGotHit>(this, &HitScore::OnEnemyGotHit);
}

void HitScore::OnLevelStarted(const LevelStarted&) {
    _totalScore = 0;
    // The zero event replaces the previous level's total as ScoreAdded::Last(), which
    // LevelOutcome::Finish reads.
    ScoreAdded(0, 0, engine::Vector3()).Invoke();
}

void HitScore::OnEnemyGotHit(const EnemyGotHit& e) {
    _totalScore = SavedValues::SaturatingAdd(_totalScore, _scorePerHit);
    // A hit without contact points still scores, but reports a default Vector3.
    const bool struck = e.Collision && e.Collision->ContactCount() > 0;
    ScoreAdded(_scorePerHit, _totalScore, struck ? e.Collision->GetContact(0).point : engine::Vector3())
        .Invoke();
}
