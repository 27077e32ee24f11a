/*
 * Plays the component's sound through the inherited Play when LevelSummaryStarted arrives,
 * subscribing after the base class's Awake.
 */
#include "game/feedback/LevelSummaryStartedAudio.h"

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<LevelSummaryStarted>(this, &LevelSummaryStartedAudio::OnLevelSummaryStarted);
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play(-1);
}
