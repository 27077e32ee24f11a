/*
 * Finds registered classes by name in a table that is rebuilt whenever the number of registered
 * types has changed.
 */
#include "engine/content/ClassLookup.h"

#include <string>
#include <unordered_map>

namespace engine {

namespace {
// `is_transparent`, here and in equal_to<>, lets find take a string_view without building a
// string.
struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace

const TypeInfo* ClassLookup::Find(std::string_view name) {
    static std::unordered_map<std::string, const TypeInfo*, Hash, std::equal_to<>> table;
    static size_t known = 0;
    if (name.empty()) return nullptr;
    const auto& all = TypeRegistry::All();
    if (all.size() != known) {
        table.clear();
        for (const TypeInfo* t : all) table.emplace(t->name, t);
        known = all.size();
    }
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace engine
