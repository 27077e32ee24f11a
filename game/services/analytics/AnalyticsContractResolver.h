#pragma once
#include <nlohmann/json.hpp>

#include "game/foundation/events/AnalyticsParameterVisitor.h"

/// Writes exactly the marked members of a record into a JSON object, under their declared names:
/// numbers as numbers, flags as true/false, enumeration values as their member names, texts as texts,
/// a text without value as null.
class AnalyticsContractResolver : public AnalyticsParameterVisitor {
public:
    nlohmann::ordered_json json = nlohmann::ordered_json::object();

    void Int(std::string_view name, int value) override { json[std::string(name)] = value; }
    void Bool(std::string_view name, bool value) override { json[std::string(name)] = value; }
    void String(std::string_view name, const std::string& value) override { json[std::string(name)] = value; }
    void Enum(std::string_view name, std::string_view memberName) override {
        json[std::string(name)] = std::string(memberName);
    }
    void Null(std::string_view name) override { json[std::string(name)] = nullptr; }
};
