/*
 * Keeps a program-wide list of type descriptions, finds them by name and creates components or
 * assets from them.
 */
#include "engine/scene/TypeRegistry.h"

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so types can be added during static
// initialization.
std::vector<const TypeInfo*>& Types() {
    static std::vector<const TypeInfo*> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo* info) {
    auto& types = Types();
    // Compares pointers, not names; with equal names, Find returns the one added first. The
    // pointed-to info must outlive the list.
    if (std::find(types.begin(), types.end(), info) == types.end()) types.push_back(info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const TypeInfo* t : Types())
        if (t->name == name) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return Types();
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(const TypeInfo& type) {
    // Checking the kind first keeps the cast below valid.
    if (type.kind != TypeKind::Component || !type.create) return nullptr;
    std::unique_ptr<Component> c(static_cast<Component*>(type.create()));
    c->SetClassName(type.name.c_str());
    return c;
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(const TypeInfo& type) {
    if (type.kind != TypeKind::Asset || !type.create) return nullptr;
    std::unique_ptr<Asset> a(static_cast<Asset*>(type.create()));
    a->SetClassName(type.name.c_str());
    return a;
}

}  // namespace engine
