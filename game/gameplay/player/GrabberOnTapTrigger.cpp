#include "game/gameplay/player/GrabberOnTapTrigger.h"

void GrabberOnTapTrigger::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &GrabberOnTapTrigger::OnLevelStarted);
    subscriptions_.Subscribe<LevelFinished>(this, &GrabberOnTapTrigger::OnLevelFinished);
    subscriptions_.Subscribe<ReviveUsed>(this, &GrabberOnTapTrigger::OnReviveUsed);
}

// Taps are heard only between a level's start and its end. Two starts without an end subscribe twice;
// the second request of each tap is then refused by the full hand.
void GrabberOnTapTrigger::OnLevelStarted(const LevelStarted&) {
    subscriptions_.Subscribe<TapDetected>(this, &GrabberOnTapTrigger::OnTapDetected);
}

// A revive continues the level: taps grab again (else the player could only watch the enemy).
void GrabberOnTapTrigger::OnReviveUsed(const ReviveUsed&) {
    subscriptions_.Subscribe<TapDetected>(this, &GrabberOnTapTrigger::OnTapDetected);
}

void GrabberOnTapTrigger::OnLevelFinished(const LevelFinished&) {
    subscriptions_.Unsubscribe<TapDetected>(this, &GrabberOnTapTrigger::OnTapDetected);
}

void GrabberOnTapTrigger::OnTapDetected(const TapDetected&) {
    TriggerGrab();
}
