#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/ui/screens/Collectible.h"

/// Buys a random locked Currency item for a fixed price: the price is paid at once, then a highlight
/// jumps over the locked items, slowing down, for `animationDuration` seconds before the winner (drawn
/// on its own, not from the jumps) is unlocked and featured.
class UnlockRandomCollectibleButton : public engine::Component {
public:
    using Items = std::vector<engine::Ref<::Collectible>>;

    void Awake() override;
    void OnEnable() override;
    const Items& UnlockableCollectibles() const { return unlockableCollectibles; }

    /// The highlight's stops: every item once in random order, again and again, over `passes` passes of
    /// which each refill of the pool costs one.
    static Items GenerateJumps(const Items& items, float passes);
    /// When jump i of n is shown: (i / (n - 1))^2 x duration.
    static float JumpTime(int i, int n, float duration);

    template <class V>
    void Describe(V& v) {
        v("currencyCost", currencyCost);
        v("currencyCostLabel", currencyCostLabel);
        v("inactiveOverlay", inactiveOverlay);
        v("inputBlocker", inputBlocker);
        v("animationDuration", animationDuration);
        v("animationJumpsCount", animationJumpsCount);
    }

private:
    void Refresh();
    void Click();
    void OnSavableChanged(const SavableChanged& e);
    engine::Routine Unlock();

    engine::Ref<IntVariable> currencyCost;
    engine::Ref<engine::Text> currencyCostLabel;
    engine::Ref<engine::Image> inactiveOverlay;
    engine::Ref<engine::Image> inputBlocker;
    float animationDuration = 4;
    float animationJumpsCount = 30;
    Items unlockableCollectibles;
    engine::Ref<engine::Button> button;
    bool configured_ = false;
    EventSubscriptions subscriptions_;
};
