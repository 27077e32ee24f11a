/*
 * Mirrors the saved reward progress on the bar, reading it afresh from the game state each time.
 * Start shows it at once, while later changes go through Set.
 */
#include "game/ui/framework/RewardProgressBar.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace {
constexpr int FullRewardProgress = 100;

int RewardProgress() {
    return GameState::Default().Get<RewardProgressSavable>()->Value();
}
}  // namespace

void RewardProgressBar::Awake() {
    ProgressBar::Awake();
    subscriptions_.Subscribe<SavableChanged>(this, &RewardProgressBar::OnSavableChanged);
}

void RewardProgressBar::Start() {
    Initialize(static_cast<float>(RewardProgress()));
}

void RewardProgressBar::OnSavableChanged(const SavableChanged&) {
    Set(static_cast<float>(RewardProgress()));
}

void RewardProgressBar::OnAnimationFinished() {
    if (!shakeAnimation) return;
    // Tests the saved value, not the animated one; anything other than exactly 100 stops the
    // shake.
    if (RewardProgress() == FullRewardProgress)
        shakeAnimation->Play();
    else
        shakeAnimation->Stop();
}
