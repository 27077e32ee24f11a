/*
 * Passes each EnemyGotHit on to the animator as a trigger; without an animator nothing happens.
 */
#include "game/gameplay/enemy/EnemyHitReaction.h"

void EnemyHitReaction::Awake() {
    subscriptions_.Subscribe<EnemyGotHit>(this, &EnemyHitReaction::OnEnemyGotHit);
}

void EnemyHitReaction::OnEnemyGotHit(const EnemyGotHit&) {
    if (_animator) _animator->SetTrigger(_trigger);
}
