/*
 * Finds the assets of a type through a replaceable finder if one is set, otherwise through the
 * packaged resources. The finder is kept in the current engine context, so contexts do not share
 * it.
 */
#include "game/foundation/data/AssetSingleton.h"

#include "engine/content/Resources.h"
#include "engine/core/EngineContext.h"

namespace {
struct FinderSlot {
    AssetLookup::Finder finder;
};
AssetLookup::Finder& CurrentFinder() {
    return engine::EngineContext::Current().Get<FinderSlot>().finder;
}
}  // namespace

std::vector<engine::Asset*> AssetLookup::FindAll(const engine::TypeInfo& type) {
    if (CurrentFinder()) return CurrentFinder()(type);
    return engine::Resources::LoadAll(type.name.empty() ? nullptr : &type);
}

void AssetLookup::SetFinder(Finder finder) {
    CurrentFinder() = std::move(finder);
}
