/*
 * Plays a random clip when a progress event's total equals the required amount; with 10 required,
 * 9 is silent.
 */
#include "game/feedback/LevelCompletedAudio.h"

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<LevelProgressAdded>(this, &LevelCompletedAudio::OnLevelProgressAdded);
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) Play(-1);
}
