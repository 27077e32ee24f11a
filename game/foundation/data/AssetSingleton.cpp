#include "game/foundation/data/AssetSingleton.h"

#include "engine/content/Resources.h"

namespace {
AssetLookup::Finder& CurrentFinder() {
    static AssetLookup::Finder finder;
    return finder;
}
}  // namespace

std::vector<engine::Asset*> AssetLookup::FindAll(const engine::TypeInfo& type) {
    if (CurrentFinder()) return CurrentFinder()(type);
    return engine::Resources::LoadAll(type.name.empty() ? nullptr : &type);
}

void AssetLookup::SetFinder(Finder finder) {
    CurrentFinder() = std::move(finder);
}
