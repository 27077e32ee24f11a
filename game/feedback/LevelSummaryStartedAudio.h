#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/LevelEvents.h"

/// Sounds when the level summary starts.
class LevelSummaryStartedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnLevelSummaryStarted(const LevelSummaryStarted& e);
};
