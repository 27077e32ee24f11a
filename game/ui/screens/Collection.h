#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/ui/screens/Collectible.h"

/// The meta game's set of unlockable items: one data asset among the packaged resources.
class Collection : public AssetSingleton<Collection> {
public:
    /// Every item, in the collection's order.
    virtual std::vector<engine::Ref<::Collectible>> Collectibles() const = 0;
};
