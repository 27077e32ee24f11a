#pragma once
#include <string>
#include <string_view>

/// Receives the marked members of an analytics record, by member name. Enumeration values arrive
/// as their member names ("Completed"), so a reporter never needs to know the enumerations.
class AnalyticsParameterVisitor {
public:
    virtual ~AnalyticsParameterVisitor() = default;
    virtual void Int(std::string_view name, int value) = 0;
    virtual void Bool(std::string_view name, bool value) = 0;
    virtual void String(std::string_view name, const std::string& value) = 0;
    virtual void Enum(std::string_view name, std::string_view memberName) = 0;
    /// A text member that holds no text (reported as null, unlike an empty text).
    virtual void Null(std::string_view name) = 0;
};
