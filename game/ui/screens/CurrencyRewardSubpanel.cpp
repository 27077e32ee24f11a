/*
 * Pays a fixed currency reward and then plays its animation. The amount is added to the saved
 * currency before the sequence starts, so the payment does not depend on the animation.
 */
#include "game/ui/screens/CurrencyRewardSubpanel.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"

void CurrencyRewardSubpanel::Initialize() {
    // The subpanel has just been switched on, so the counter counts up from what it showed last.
    if (currencyCounter) currencyCounter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Claim(std::function<void()> onComplete) {
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(SavedValues::SaturatingAdd(currency->Value(), currencyRewardCount));
    // A sequence left from an earlier claim is stopped before the member is reused.
    rewardSequence.Kill();
    rewardSequence = engine::Sequence::Create().SetLink(*this);
    rewardSequence.AppendCallback([this] {
        if (currencyAnimation) currencyAnimation->Play();
    });
    // onComplete waits out this interval whether or not an animation is assigned.
    rewardSequence.AppendInterval(rewardAnimationDuration);
    rewardSequence.AppendCallback([done = std::move(onComplete)] {
        if (done) done();
    });
}
