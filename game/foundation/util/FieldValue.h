#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

struct FieldValue;

/// The elements of an array field, in order.
using FieldList = std::vector<FieldValue>;

/// An enumeration field: its member name (empty when the value names no member) and its number.
struct EnumValue {
    std::string name;
    long long value = 0;
    bool operator==(const EnumValue&) const = default;
};

/// A copy of one described field's value. A reference field holds its target (nullptr for none); a
/// nested structure is std::monostate (its own fields are not copied).
struct FieldValue : std::variant<std::monostate, bool, int, float, double, std::string, engine::Vector2,
                                 engine::Vector3, engine::Vector4, engine::Color, engine::Quaternion,
                                 engine::Curve, engine::LayerMask, EnumValue, engine::Object*, FieldList> {
    using variant::variant;
};
