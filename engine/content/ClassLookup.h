#pragma once
#include <string_view>

#include "engine/scene/TypeRegistry.h"

namespace engine {

/// TypeRegistry::Find through a hash table, for the loaders' many look-ups. Follows registrations made
/// after its first use.
class ClassLookup {
public:
    /// The registered class of that name, or nullptr (also for an empty name).
    static const TypeInfo* Find(std::string_view name);
};

}  // namespace engine
