#include "game/ui/framework/LevelProgressBar.h"

void LevelProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions_.Subscribe<LevelStarted>(this, &LevelProgressBar::OnLevelStarted);
    subscriptions_.Subscribe<LevelProgressAdded>(this, &LevelProgressBar::OnLevelProgressAdded);
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& e) {
    requiredProgress = static_cast<float>(e.RequiredProgress);
    Initialize(0);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // A level that needs no progress (its curve truncated to 0) is complete; dividing would show NaN.
    float share = requiredProgress > 0 ? static_cast<float>(e.TotalProgress) / requiredProgress : 1.0f;
    Set(share);
}
