#include "game/feedback/RewardPanelRequestedAudio.h"

void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    RewardPanelRequested::AddListener(this, &RewardPanelRequestedAudio::OnRewardPanelRequested);
}

void RewardPanelRequestedAudio::OnDestroy() {
    Audio::OnDestroy();
    RewardPanelRequested::RemoveListener(this, &RewardPanelRequestedAudio::OnRewardPanelRequested);
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play(-1);
}
