#include "game/feedback/CollectionElementFeaturedAudio.h"

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    CollectionElementFeatured::AddListener(this,
                                           &CollectionElementFeaturedAudio::OnCollectionElementFeatured);
}

void CollectionElementFeaturedAudio::OnDestroy() {
    Audio::OnDestroy();
    CollectionElementFeatured::RemoveListener(this,
                                              &CollectionElementFeaturedAudio::OnCollectionElementFeatured);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}
