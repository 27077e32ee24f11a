/*
 * Turns each featured event into a random clip, played on the source the base Awake creates before
 * the subscription.
 */
#include "game/feedback/CollectionElementFeaturedAudio.h"

void CollectionElementFeaturedAudio::Awake() {
    Audio::Awake();
    subscriptions.Subscribe<CollectionElementFeatured>(
        this, &CollectionElementFeaturedAudio::OnCollectionElementFeatured);
}

void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) {
    Play(-1);
}
