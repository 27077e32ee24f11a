/*
 * Converts an event to one line of JSON and back. FromJson is strict and answers malformed text
 * with nothing instead of an exception, which lets EventLog use it to decide whether a stored line
 * counts as an event.
 */
#include "sdk/analytics/EventRecord.h"

#include <nlohmann/json.hpp>

namespace sdk::analytics {

std::string EventRecord::ToJson() const {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A parameter without text becomes a JSON null, which keeps it distinct from an empty string
    // when read back.
    for (const auto& [name, value] : parameters)
        params[name] = value ? nlohmann::ordered_json(*value) : nullptr;
    // The dump is compact and line feeds inside strings are escaped, so a record cannot spread
    // over two lines.
    nlohmann::ordered_json line = {
        {"id", id}, {"time", time}, {"event", event}, {"parameters", std::move(params)}};
    // Invalid UTF-8 in a parameter is replaced rather than refused: the event is still kept.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<EventRecord> EventRecord::FromJson(std::string_view line) {
    // With exceptions off, a parse failure gives a discarded value, which is not an object and so
    // fails the next test.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto text = [&](const char* key) -> const nlohmann::json* {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? &*it : nullptr;
    };
    const nlohmann::json *id = text("id"), *time = text("time"), *event = text("event");
    auto params = j.find("parameters");
    if (!id || !time || !event || params == j.end() || !params->is_object()) return std::nullopt;
    EventRecord r{id->get<std::string>(), time->get<std::string>(), event->get<std::string>(), {}};
    // One parameter that is neither text nor null, such as a number, rejects the whole record.
    for (auto& [name, value] : params->items()) {
        if (value.is_null())
            r.parameters[name] = std::nullopt;
        else if (value.is_string())
            r.parameters[name] = value.get<std::string>();
        else
            return std::nullopt;
    }
    return r;
}

}  // namespace sdk::analytics
