/*
 * Chains the hit events: an enemy's hit is restated as a general ScreenHit, and each ScreenHit,
 * whoever caused it, is answered with a ScreenSplat.
 */
#include "game/gameplay/screen/SplatController.h"

void SplatController::Awake() {
    subscriptions_.Subscribe<EnemyHitScreen>(this, &SplatController::OnEnemyHitScreen);
    subscriptions_.Subscribe<ScreenHit>(this, &SplatController::OnScreenHit);
}

void SplatController::OnEnemyHitScreen(const EnemyHitScreen& e) {
    ScreenHit(Owner::Enemy, e.ScreenPosition, e.HitObject, e.Radius, e.PaintColor).Invoke();
}

void SplatController::OnScreenHit(const ScreenHit& e) {
    // With strength 2 and paint radius 0.5 the splat gets scale 1.
    ScreenSplat(e.ScreenPosition, _paintStrength * e.Radius, e.PaintColor).Invoke();
}
