/*
 * Keeps a list of locked reward items and offers one of them at random. Awake fills the list,
 * Initialize picks from it and shows the picture, and Claim unlocks the pick and calls back after
 * a wait. Initialize must run before Claim, since without a pick there is nothing to unlock.
 */
#include "game/ui/screens/CollectibleRewardSubpanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/ui/screens/Collection.h"

void CollectibleRewardSubpanel::Awake() {
    Collection* collection = Collection::Instance();
    if (!collection) return;
    for (const auto& item : collection->Collectibles())
        if (item && item->Type() == CollectibleType::RewardProgress && !item->IsUnlocked())
            unlockableCollectibles.push_back(item);
}

bool CollectibleRewardSubpanel::IsEligible() const {
    return Collection::Instance() != nullptr && !unlockableCollectibles.empty();
}

void CollectibleRewardSubpanel::Initialize() {
    if (unlockableCollectibles.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
    randomCollectible = unlockableCollectibles[static_cast<size_t>(index)];
    if (previewImage && randomCollectible) previewImage->SetSprite(randomCollectible->Preview());
}

void CollectibleRewardSubpanel::Claim(std::function<void()> onComplete) {
    auto it = std::find_if(unlockableCollectibles.begin(), unlockableCollectibles.end(),
                           [this](const auto& item) { return item.Get() == randomCollectible.Get(); });
    // Taken off the list before Unlock raises its event, so a listener that asks IsEligible gets
    // the new answer: with one candidate left, already false.
    if (it != unlockableCollectibles.end()) unlockableCollectibles.erase(it);
    if (randomCollectible) randomCollectible->Unlock();
    randomCollectible = {};  // granted: a second claim of the same showing grants nothing
    // Ends the wait of an earlier claim before a new one takes its place.
    rewardSequence.Kill();
    rewardSequence = engine::Sequence::Create().SetLink(*this);
    // The wait and the callback follow even when nothing was granted, so a caller that waits for
    // the callback can go on.
    rewardSequence.AppendInterval(rewardAnimationDuration);
    rewardSequence.AppendCallback([done = std::move(onComplete)] {
        if (done) done();
    });
}
