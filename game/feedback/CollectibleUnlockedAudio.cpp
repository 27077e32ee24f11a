#include "game/feedback/CollectibleUnlockedAudio.h"

void CollectibleUnlockedAudio::Awake() {
    Audio::Awake();
    CollectibleUnlocked::AddListener(this, &CollectibleUnlockedAudio::OnCollectibleUnlocked);
}

void CollectibleUnlockedAudio::OnDestroy() {
    Audio::OnDestroy();
    CollectibleUnlocked::RemoveListener(this, &CollectibleUnlockedAudio::OnCollectibleUnlocked);
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play(-1);
}
