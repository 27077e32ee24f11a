#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Reports level starts and ends to the publisher's SDK. An exited level is not reported.
class BriskoManager : public engine::Component {
public:
    void Awake() override;

private:
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelFinished(const LevelFinished& e);

    EventSubscriptions subscriptions_;
};
