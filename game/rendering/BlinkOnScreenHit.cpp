/*
 * Turns an EnemyHitScreen event into a camera blink request from Awake on.
 */
#include "game/rendering/BlinkOnScreenHit.h"

void BlinkOnScreenHit::Awake() {
    subscriptions_.Subscribe<EnemyHitScreen>(this, &BlinkOnScreenHit::OnEnemyHitScreen);
}
