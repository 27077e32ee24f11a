#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/LevelEvents.h"

/// Sounds when progress reaches the level's required amount.
class LevelCompletedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnLevelProgressAdded(const LevelProgressAdded& e);
};
