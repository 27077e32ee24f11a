#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Finishes the level as completed when the progress reaches exactly the requirement.
class WinCondition : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void Awake() override;

private:
    void OnLevelProgressAdded(const LevelProgressAdded& e);

    EventSubscriptions subscriptions_;
};
