#include "game/feedback/LevelCompletedAudio.h"

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    LevelProgressAdded::AddListener(this, &LevelCompletedAudio::OnLevelProgressAdded);
}

void LevelCompletedAudio::OnDestroy() {
    Audio::OnDestroy();
    LevelProgressAdded::RemoveListener(this, &LevelCompletedAudio::OnLevelProgressAdded);
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) Play(-1);
}
