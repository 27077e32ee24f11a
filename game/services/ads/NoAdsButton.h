#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Asks for the no-ads purchase on a click; switches its own object off once no-ads is active.
class NoAdsButton : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnNoAdsActivated(const NoAdsActivated& e);

    EventSubscriptions subscriptions_;
};
