#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Counter.h"

/// The level's score: counts to every new total, starts each level at 0.
class ScoreCounter : public Counter {
public:
    void Awake() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
    void OnLevelStarted(const LevelStarted& e);
    EventSubscriptions subscriptions_;
};
