#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "game/foundation/save/Savable.h"

/// The savable classes a stored type tag may name. The game's own classes are known from the start;
/// Register adds more (tests).
class SavableTypes {
public:
    /// The module name written after the comma of every type tag.
    static constexpr std::string_view ModuleName = "SplatDuel";

    template <class T>
    static void Register(std::string className) {
        Add(std::type_index(typeid(T)), std::move(className),
            [] { return std::shared_ptr<Savable>(std::make_shared<T>()); });
    }
    /// "CurrencySavable, SplatDuel" for a CurrencySavable.
    static std::string TypeTag(const Savable& savable);
    /// A new savable (at its default) of the class a tag names; null when the class or module is unknown.
    static std::shared_ptr<Savable> Create(std::string_view typeTag);

private:
    static void Add(std::type_index type, std::string className,
                    std::function<std::shared_ptr<Savable>()> create);
};
