#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

/// Receives every field of a record, by member name, in declared order (event traces, debugging).
/// Enumeration values arrive as member names; references to objects as the object's name, empty when
/// the object is gone.
class EventFieldVisitor {
public:
    virtual ~EventFieldVisitor() = default;
    virtual void Int(std::string_view name, long long value) = 0;
    virtual void Bool(std::string_view name, bool value) = 0;
    virtual void Float(std::string_view name, double value) = 0;
    virtual void String(std::string_view name, const std::string& value) = 0;
    virtual void Enum(std::string_view name, std::string_view memberName) = 0;
    virtual void Vector(std::string_view name, const engine::Vector3& value) = 0;
    virtual void Color(std::string_view name, const engine::Color& value) = 0;
    virtual void ObjectName(std::string_view name, const std::string* objectName) = 0;
    /// An optional field without a value.
    virtual void Null(std::string_view name) = 0;
};
