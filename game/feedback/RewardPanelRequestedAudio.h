#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/LevelEvents.h"

/// Sounds when the reward panel is requested.
class RewardPanelRequestedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnRewardPanelRequested(const RewardPanelRequested& e);
};
