#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/ProgressBar.h"

/// The level's progress from 0 (level started) to 1 (required progress reached).
class LevelProgressBar : public ProgressBar {
public:
    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelProgressAdded(const LevelProgressAdded& e);

    float requiredProgress = 0;
    EventSubscriptions subscriptions_;
};
