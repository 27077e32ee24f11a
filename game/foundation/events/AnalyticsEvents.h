#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/foundation/events/Event.h"

/// Analytics parameters by name; a parameter without a value (a null text) is reported as null.
using AnalyticsParameterMap = std::map<std::string, std::optional<std::string>>;

/// One analytics event ready for the outside SDK: the record's class name and its string parameters.
class AnalyticsEventInvoked : public Event<AnalyticsEventInvoked> {
public:
    AnalyticsEventInvoked(std::string eventId, AnalyticsParameterMap parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}
    const std::string EventId;
    const AnalyticsParameterMap Parameters;

    template <class W>
    void Fields(W& w) const {
        w("EventId", EventId);
    }
};

/// A game-wide parameter added to every analytics event; ValueFunc is called at each report.
class AnalyticsParameterRegistered : public Event<AnalyticsParameterRegistered> {
public:
    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}
    const std::string Name;
    const std::function<std::string()> ValueFunc;

    template <class W>
    void Fields(W& w) const {
        w("Name", Name);
    }
};

class DailyActivityDetected : public Event<DailyActivityDetected> {
public:
    DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}
    const bool IsFirstDailySession;
    const int ConsecutiveDaysCount;

    static constexpr bool AnalyticsEvent = true;
    template <class W>
    void AnalyticsParameters(W& w) const {
        w("IsFirstDailySession", IsFirstDailySession);
        w("ConsecutiveDaysCount", ConsecutiveDaysCount);
    }
};
