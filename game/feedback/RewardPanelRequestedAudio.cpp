/*
 * Plays the component's sound through the inherited Play when RewardPanelRequested arrives,
 * subscribing after the base class's Awake.
 */
#include "game/feedback/RewardPanelRequestedAudio.h"

void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<RewardPanelRequested>(this, &RewardPanelRequestedAudio::OnRewardPanelRequested);
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play(-1);
}
