/*
 * Turns a record's `w(name, value)` calls into calls on an AnalyticsParameterVisitor; the member's
 * static type picks the overload. Event<T>::VisitAnalyticsParameters builds one around its visitor
 * for a single pass over the record.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/FieldVisitor.h"
#include "game/foundation/events/AnalyticsParameterVisitor.h"

/// What a marked record's AnalyticsParameters(w) calls: `w("LevelIndex", LevelIndex)` for each
/// reported member, in declared order.
struct AnalyticsParameterWriter {
    AnalyticsParameterVisitor& visitor;

    void operator()(std::string_view name, int value) const { visitor.Int(name, value); }
    // A char pointer would convert to bool in preference to std::string, so text members must be
    // std::string.
    void operator()(std::string_view name, bool value) const { visitor.Bool(name, value); }
    void operator()(std::string_view name, const std::string& value) const { visitor.String(name, value); }
    void operator()(std::string_view name, const std::optional<std::string>& value) const {
        value ? visitor.String(name, *value) : visitor.Null(name);
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E value) const {
        // Unlike EventFieldWriter, an enumeration without declared names does not compile here.
        static_assert(engine::EnumNames<E>::defined, "declare the member names with SPLAT_ENUM_NAMES");
        for (const auto& entry : engine::EnumNames<E>::entries)
            if (entry.value == value) return visitor.Enum(name, entry.name);
        // A value with no matching entry is still reported, as its number.
        visitor.Int(name, static_cast<int>(value));
    }
};
