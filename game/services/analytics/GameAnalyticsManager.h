#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Watches every delivered record; each marked one becomes an AnalyticsEventInvoked with its own
/// parameters and then, for names it does not have yet, the registered game-wide ones (in registration
/// order, values taken now).
class GameAnalyticsManager : public engine::Component {
public:
    void Awake() override;
    const std::vector<AnalyticsParameterRegistered>& RegisteredParameters() const {
        return registeredParameters;
    }

private:
    void OnEventProcessed(const EventProcessed& e);
    void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e);

    std::vector<AnalyticsParameterRegistered> registeredParameters;  // only ever appended to
    EventSubscriptions subscriptions_;
};
