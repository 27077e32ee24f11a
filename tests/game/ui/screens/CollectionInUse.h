#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/foundation/data/AssetSingleton.h"
#include "game/ui/screens/Collection.h"

namespace test {

/// A collection of the items a test makes, in the order it adds them.
class ListCollection : public Collection {
public:
    std::vector<engine::Ref<::Collectible>> items;
    std::vector<engine::Ref<::Collectible>> Collectibles() const override { return items; }
};

/// Makes `collection` the one data asset the game finds (so also its `Collection`) for the rest of the
/// test (the finder ends with the test's engine context).
inline void UseCollection(Collection& collection) {
    AssetLookup::SetFinder(
        [&collection](const engine::TypeInfo&) { return std::vector<engine::Asset*>{&collection}; });
}

}  // namespace test
