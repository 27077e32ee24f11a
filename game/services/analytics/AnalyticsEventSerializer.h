#pragma once
#include <optional>

#include "game/foundation/events/Event.h"
#include "game/services/analytics/AnalyticsSerializedEvent.h"

/// Turns a delivered record into an analytics event: nothing for a record class that is not marked;
/// otherwise the class name and the marked members written to JSON and read back as texts (integers in
/// plain decimal, "true"/"false", enumeration member names, texts unchanged, null for a text without value).
class AnalyticsEventSerializer {
public:
    static std::optional<AnalyticsSerializedEvent> Serialize(const EventProcessed& processed);
    static std::optional<AnalyticsSerializedEvent> Serialize(const AbstractEvent& record);
};
