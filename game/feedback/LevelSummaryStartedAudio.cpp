#include "game/feedback/LevelSummaryStartedAudio.h"

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    LevelSummaryStarted::AddListener(this, &LevelSummaryStartedAudio::OnLevelSummaryStarted);
}

void LevelSummaryStartedAudio::OnDestroy() {
    Audio::OnDestroy();
    LevelSummaryStarted::RemoveListener(this, &LevelSummaryStartedAudio::OnLevelSummaryStarted);
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play(-1);
}
