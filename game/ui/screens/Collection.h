#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Template;
}
#include "game/foundation/data/AssetSingleton.h"
#include "game/ui/screens/Collectible.h"

/// The meta game's set of unlockable items: one data asset among the packaged resources.
class Collection : public AssetSingleton<Collection> {
public:
    /// Every item, in the collection's order.
    virtual std::vector<engine::Ref<::Collectible>> Collectibles() const = 0;
    /// The template item `index` is made from, for pictures of it; none when the items are not templates.
    virtual const engine::Template* ItemTemplate(size_t index) const {
        static_cast<void>(index);
        return nullptr;
    }
};
