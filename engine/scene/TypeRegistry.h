#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class TypeKind { Component, Asset };

/// What the engine knows of a class that data can name.
struct TypeInfo {
    std::string name;                // empty until registered
    const TypeInfo* base = nullptr;  // registered base class, if any
    TypeKind kind = TypeKind::Component;
    Object* (*create)() = nullptr;  // null for abstract classes
    void (*describe)(Object*, FieldVisitor&) = nullptr;

    bool IsA(const TypeInfo* other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == other) return true;
        return false;
    }
};

/// The static TypeInfo of T (named once T is registered).
template <class T>
const TypeInfo* TypeInfoOf() {
    static TypeInfo info;
    return &info;
}

/// Classes by name, so that content files can create components and assets and fill their fields.
class TypeRegistry {
public:
    /// Registers T under `name`, derived from the registered class Base (use T itself for a root).
    template <class T, class Base = T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                      "only components and assets are registered");
        auto* info = const_cast<TypeInfo*>(TypeInfoOf<T>());
        info->name = std::move(name);
        info->kind = std::is_base_of_v<Component, T> ? TypeKind::Component : TypeKind::Asset;
        if constexpr (!std::is_same_v<T, Base>) info->base = TypeInfoOf<Base>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = []() -> Object* { return new T(); };
        info->describe = [](Object* o, FieldVisitor& v) {
            if constexpr (requires(T & t) { t.Describe(v); }) static_cast<T*>(o)->Describe(v);
        };
        Add(info);
    }

    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    /// Creates an instance of a registered, concrete class (nullptr otherwise).
    static std::unique_ptr<Component> CreateComponent(const TypeInfo& type);
    static std::unique_ptr<Asset> CreateAsset(const TypeInfo& type);

private:
    static void Add(const TypeInfo* info);
};

}  // namespace engine
