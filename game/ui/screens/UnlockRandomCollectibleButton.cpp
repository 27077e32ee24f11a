/*
 * Sells a random locked item of type Currency. Awake gathers the candidates once, and from then on
 * Unlock alone shrinks the list. Refresh derives the button's state from that list and the
 * balance; it runs after setup, on enable, on SavableChanged and at the end of a purchase. A click
 * takes the price first and then starts the Unlock routine.
 */
#include "game/ui/screens/UnlockRandomCollectibleButton.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/Collection.h"

namespace {
int Cost(const engine::Ref<IntVariable>& cost) {
    return cost ? cost->Value : 0;
}
std::shared_ptr<CurrencySavable> Currency() {
    return GameState::Default().Get<CurrencySavable>();
}
}  // namespace

void UnlockRandomCollectibleButton::Awake() {
    Collection* collection = Collection::Instance();
    if (!collection) {
        // With no Collection the button hides itself, and configured_ stays false so that OnEnable
        // skips the refresh.
        GetSceneObject().SetActive(false);
        return;
    }
    configured_ = true;
    // The label's own text is the pattern for the cost, so this runs once: afterwards the pattern
    // has been overwritten.
    if (currencyCostLabel)
        currencyCostLabel->SetText(engine::Format(currencyCostLabel->GetText(), Cost(currencyCost)));
    for (const auto& item : collection->Collectibles())
        if (item && item->Type() == CollectibleType::Currency && !item->IsUnlocked())
            unlockableCollectibles.push_back(item);
    button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (button) button->OnClick().AddListener([this] { Click(); });
    subscriptions_.Subscribe<SavableChanged>(this, &UnlockRandomCollectibleButton::OnSavableChanged);
    Refresh();
}

void UnlockRandomCollectibleButton::OnEnable() {
    if (configured_) Refresh();
}

void UnlockRandomCollectibleButton::OnSavableChanged(const SavableChanged&) {
    Refresh();
}

void UnlockRandomCollectibleButton::Refresh() {
    const bool interactable = !unlockableCollectibles.empty() && Currency()->Value() >= Cost(currencyCost);
    if (button) button->SetInteractable(interactable);
    if (inactiveOverlay) inactiveOverlay->SetEnabled(!interactable);
}

void UnlockRandomCollectibleButton::Click() {
    // Never charged for nothing: a click that could not buy (called from code) does nothing.
    if (unlockableCollectibles.empty() || Currency()->Value() < Cost(currencyCost)) return;
    Currency()->SetValue(Currency()->Value() - Cost(currencyCost));
    StartRoutine(Unlock());
}

engine::Routine UnlockRandomCollectibleButton::Unlock() {
    if (inputBlocker) inputBlocker->SetEnabled(true);
    // A single remaining item leaves nothing to choose between, so it is unlocked without the
    // highlight.
    if (unlockableCollectibles.size() > 1) {
        Items jumps = GenerateJumps(unlockableCollectibles, animationJumpsCount);
        const int n = static_cast<int>(jumps.size());
        for (int i = 0; i < n; ++i) {
            CollectionElementFeatured(jumps[static_cast<size_t>(i)]).Invoke();
            // Waits for the gap between two jump times. With n = 5 and 4 seconds the times are 0,
            // 0.25, 1, 2.25 and 4, so the waits are 0, 0.25, 0.75, 1.25 and 1.75 and add up to the
            // full duration.
            co_await engine::WaitForSeconds(JumpTime(i, n, animationDuration) -
                                            JumpTime(i - 1, n, animationDuration));
        }
    }
    const size_t pick =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size())));
    // Held as a copy, since the erase below moves later items into this slot.
    engine::Ref<::Collectible> winner = unlockableCollectibles[pick];
    unlockableCollectibles.erase(unlockableCollectibles.begin() + static_cast<std::ptrdiff_t>(pick));
    if (winner) winner->Unlock();
    CollectionElementFeatured(winner).Invoke();
    if (inputBlocker) inputBlocker->SetEnabled(false);
    Refresh();
}

UnlockRandomCollectibleButton::Items UnlockRandomCollectibleButton::GenerateJumps(const Items& items,
                                                                                  float passes) {
    Items jumps, pool;
    // Three items and 8 passes give 6 stops: passes 0 and 4 refill the pool, the others draw. With
    // no items each pass refills in vain and the result is empty.
    for (int pass = 0; static_cast<float>(pass) < passes; ++pass) {
        if (pool.empty()) {
            pool = items;
            continue;
        }
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        jumps.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return jumps;
}

float UnlockRandomCollectibleButton::JumpTime(int i, int n, float duration) {
    // Covers i - 1 at the first jump, and a single jump, where n - 1 would be a zero divisor.
    if (i < 0 || n < 2) return 0;
    float share = static_cast<float>(i) / static_cast<float>(n - 1);
    return share * share * duration;
}
