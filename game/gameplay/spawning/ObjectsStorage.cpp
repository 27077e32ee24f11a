/*
 * Backs a spawner's uniform draw from one set of templates, and reports an empty set as broken
 * data.
 */
#include "game/gameplay/spawning/ObjectsStorage.h"

#include "engine/core/Random.h"

engine::Ref<engine::Template> ObjectsStorage::GetRandomObject() const {
    // Checked first because an empty list has no index to draw.
    if (Templates.empty()) return nullptr;
    return Templates[engine::Random::Range(0, static_cast<int>(Templates.size()))];
}

void ObjectsStorage::BrokenDataRules(std::vector<std::string>& out) const {
    if (Templates.empty())
        out.push_back("Templates is empty: a spawner choosing this storage spawns nothing");
}
