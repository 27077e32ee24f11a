#pragma once
#include "game/feedback/Audio.h"
#include "game/foundation/events/InterfaceEvents.h"

/// Sounds when a collection element is featured.
class CollectionElementFeaturedAudio : public Audio {
public:
    void Awake() override;

private:
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
};
