#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsSdk.h"

namespace sdk::analytics {

/// One logged event as kept on disk: a JSON object on a line of its own,
/// {"id", "time", "event", "parameters"}. The id is unique across sessions and installs, so a receiver
/// that sees a batch twice counts each event once.
struct EventRecord {
    std::string id;
    std::string time;  // local time, "yyyy-MM-ddTHH:mm:ss"
    std::string event;
    EventParameters parameters;

    /// The JSON text, without the line feed.
    std::string ToJson() const;
    /// Reads one line; nothing when it is not such an object.
    static std::optional<EventRecord> FromJson(std::string_view line);
};

}  // namespace sdk::analytics
