#include "game/ui/framework/RewardProgressBar.h"

#include "game/foundation/save/Savables.h"
#include "game/ui/framework/SavedCounterValue.h"

namespace {
constexpr int FullRewardProgress = 100;
}

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions_.Subscribe<SavableChanged>(this, &RewardProgressBar::OnSavableChanged);
}

void RewardProgressBar::Start() {
    Initialize(static_cast<float>(SavedCounterValue<RewardProgressSavable>()));
}

void RewardProgressBar::OnSavableChanged(const SavableChanged&) {
    Set(static_cast<float>(SavedCounterValue<RewardProgressSavable>()));
}

void RewardProgressBar::OnAnimationFinished() {
    if (!shakeAnimation) return;
    if (SavedCounterValue<RewardProgressSavable>() == FullRewardProgress)
        shakeAnimation->Play();
    else
        shakeAnimation->Stop();
}
