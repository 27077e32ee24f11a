/*
 * Forwards each `w(name, value)` call of a record to the matching EventFieldVisitor method, chosen
 * by the member's static type. It covers more types than AnalyticsParameterWriter, such as floats,
 * vectors, colors and object references, and can therefore also serve a record that only has
 * AnalyticsParameters(w).
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Vector2.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventFieldVisitor.h"

/// What a record's Fields(w) (or, for a record without one, its AnalyticsParameters(w)) calls:
/// `w("LevelIndex", LevelIndex)` for each member, in declared order.
struct EventFieldWriter {
    EventFieldVisitor& visitor;

    void operator()(std::string_view name, int value) const { visitor.Int(name, value); }
    void operator()(std::string_view name, bool value) const { visitor.Bool(name, value); }
    // Widened to double, so 0.2f arrives as about 0.200000003.
    void operator()(std::string_view name, float value) const { visitor.Float(name, value); }
    void operator()(std::string_view name, const std::string& value) const { visitor.String(name, value); }
    void operator()(std::string_view name, const engine::Vector3& value) const {
        visitor.Vector(name, value);
    }
    void operator()(std::string_view name, const engine::Vector2& value) const {
        // The visitor has no two-dimensional call, so (120, 45) arrives as (120, 45, 0).
        visitor.Vector(name, engine::Vector3(value.x, value.y, 0));
    }
    void operator()(std::string_view name, const engine::Color& value) const { visitor.Color(name, value); }
    template <class T>
    void operator()(std::string_view name, const std::optional<T>& value) const {
        // Calls back into the overload for the contained type, so an optional enumeration is still
        // reported by name.
        if (value)
            (*this)(name, *value);
        else
            visitor.Null(name);
    }
    template <class T>
    void operator()(std::string_view name, const engine::Ref<T>& ref) const {
        const engine::Object* object = ref.Get();
        // Passes a pointer to the name, not a copy; null tells the visitor that the reference has
        // no object.
        visitor.ObjectName(name, object ? &object->Name() : nullptr);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E value) const {
        // Names are optional here: an enumeration without a table skips the search and is reported
        // as its number.
        if constexpr (engine::EnumNames<E>::defined) {
            for (const auto& entry : engine::EnumNames<E>::entries)
                if (entry.value == value) return visitor.Enum(name, entry.name);
        }
        visitor.Int(name, static_cast<long long>(value));
    }
};
