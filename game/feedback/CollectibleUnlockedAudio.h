#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/InterfaceEvents.h"

/// Sounds when a collectible is unlocked.
class CollectibleUnlockedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);
};
