#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Starts the analytics SDK with the platform's key and forwards every analytics event to it. Without a
/// key the SDK is not started and events are dropped.
class FlurryAnalytics : public engine::Component {
public:
    void Awake() override;
    bool IsInitialized() const { return isInitialized; }

private:
    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e);

    bool isInitialized = false;
    EventSubscriptions subscriptions_;
};
