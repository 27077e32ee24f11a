#pragma once
#include <string>

#include "game/foundation/events/AnalyticsEvents.h"

/// One marked record as an analytics event: its class name and its reported members as texts.
class AnalyticsSerializedEvent {
public:
    AnalyticsSerializedEvent(std::string eventId, AnalyticsParameterMap parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}
    const std::string EventId;
    const AnalyticsParameterMap Parameters;
};
