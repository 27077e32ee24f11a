/*
 * The base Awake makes the source first; each unlock event then plays a random clip.
 */
#include "game/feedback/CollectibleUnlockedAudio.h"

void CollectibleUnlockedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<CollectibleUnlocked>(this, &CollectibleUnlockedAudio::OnCollectibleUnlocked);
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play(-1);
}
