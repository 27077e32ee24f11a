/*
 * Turns delivered records into AnalyticsEventInvoked events and collects the parameters that other
 * components register, to be added to each event.
 */
#include "game/services/analytics/GameAnalyticsManager.h"

#include "game/services/analytics/AnalyticsEventSerializer.h"

void GameAnalyticsManager::Awake() {
    subscriptions_.Subscribe<EventProcessed>(this, &GameAnalyticsManager::OnEventProcessed);
    subscriptions_.Subscribe<AnalyticsParameterRegistered>(
        this, &GameAnalyticsManager::OnAnalyticsParameterRegistered);
}

void GameAnalyticsManager::OnEventProcessed(const EventProcessed& e) {
    std::optional<AnalyticsSerializedEvent> serialized = AnalyticsEventSerializer::Serialize(e);
    if (!serialized) return;
    // A copy, because the serialized event's members are const.
    AnalyticsParameterMap parameters = serialized->Parameters;
    // The record's own value wins over a registered one, and of two registrations with the same
    // name the first wins. A missing value function gives an empty text.
    for (const AnalyticsParameterRegistered& registered : registeredParameters)
        if (!parameters.contains(registered.Name))
            parameters[registered.Name] = registered.ValueFunc ? registered.ValueFunc() : std::string();
    AnalyticsEventInvoked(serialized->EventId, std::move(parameters)).Invoke();
}

void GameAnalyticsManager::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e) {
    registeredParameters.push_back(e);
}
