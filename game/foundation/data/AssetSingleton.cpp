#include "game/foundation/data/AssetSingleton.h"

namespace {
AssetLookup::Finder& CurrentFinder() {
    static AssetLookup::Finder finder;
    return finder;
}
}  // namespace

std::vector<engine::Asset*> AssetLookup::FindAll(const std::type_info& type) {
    return CurrentFinder() ? CurrentFinder()(type) : std::vector<engine::Asset*>{};
}

void AssetLookup::SetFinder(Finder finder) { CurrentFinder() = std::move(finder); }
