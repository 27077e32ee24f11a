/*
 * Declares the reward that is eligible without any condition. The panel's content supplies the
 * amount, the counter, the animation and the wait, and Claim uses them to pay and then report
 * completion.
 */
#pragma once
#include <functional>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/framework/Counter.h"
#include "game/ui/framework/UIAnimation.h"
#include "game/ui/screens/RewardSubpanel.h"

/// Offers a fixed amount of currency: always there, so the reward panel always has something to give.
class CurrencyRewardSubpanel : public RewardSubpanel {
public:
    bool IsEligible() const override { return true; }
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;

    int CurrencyRewardCount() const { return currencyRewardCount; }

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("currencyRewardCount", currencyRewardCount);
        v("currencyCounter", currencyCounter);
        v("currencyAnimation", currencyAnimation);
        v("rewardAnimationDuration", rewardAnimationDuration);
    }

private:
    // One amount feeds both the counter and the payment, so the player receives what was shown.
    int currencyRewardCount = 1000;
    engine::Ref<Counter> currencyCounter;
    engine::Ref<UIAnimation> currencyAnimation;
    // Seconds between starting the animation and calling onComplete.
    float rewardAnimationDuration = 2;
    engine::Sequence rewardSequence;
};
