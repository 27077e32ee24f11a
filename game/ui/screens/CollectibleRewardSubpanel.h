#pragma once
#include <functional>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/ui/screens/Collectible.h"
#include "game/ui/screens/RewardSubpanel.h"

/// Offers a random locked item of the reward-progress kind. Its list of candidates is taken from the
/// collection once, when it is created, and then shrinks only through its own claims.
class CollectibleRewardSubpanel : public RewardSubpanel {
public:
    using Items = std::vector<engine::Ref<::Collectible>>;

    void Awake() override;

    bool IsEligible() const override;
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;

    const Items& UnlockableCollectibles() const { return unlockableCollectibles; }
    ::Collectible* RandomCollectible() const { return randomCollectible.Get(); }

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("previewImage", previewImage);
        v("rewardAnimationDuration", rewardAnimationDuration);
    }

private:
    engine::Ref<engine::Image> previewImage;
    engine::Sequence rewardSequence;
    Items unlockableCollectibles;
    float rewardAnimationDuration = 1;
    engine::Ref<::Collectible> randomCollectible;
};
