#include "game/services/analytics/AnalyticsEventSerializer.h"

#include "game/services/analytics/AnalyticsContractResolver.h"

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const EventProcessed& processed) {
    if (!processed.InnerEvent) return std::nullopt;
    return Serialize(*processed.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const AbstractEvent& record) {
    if (!record.IsAnalyticsEvent()) return std::nullopt;
    AnalyticsContractResolver resolver;
    record.VisitAnalyticsParameters(resolver);
    // Read back as a dictionary of texts: a JSON text as it stands, null as no value, anything else as
    // written.
    AnalyticsParameterMap parameters;
    for (const auto& [name, value] : resolver.json.items()) {
        if (value.is_null())
            parameters[name] = std::nullopt;
        else if (value.is_string())
            parameters[name] = value.get<std::string>();
        else
            parameters[name] = value.dump();
    }
    return AnalyticsSerializedEvent(std::string(record.EventName()), std::move(parameters));
}
