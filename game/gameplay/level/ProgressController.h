#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Counts the player's hits on the enemy against the running level's required progress and publishes
/// every change. A cleaning object that hits the enemy takes one back.
class ProgressController : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnEnemyGotHit(const EnemyGotHit& e);
    void OnScreenClearSplats(const ScreenClearSplats& e);
    void AddProgress();
    void RemoveProgress();
    void ChangeProgress(int change);

    int _totalProgress = 0;     // hits counted in the running level, 0.._requiredProgress
    int _requiredProgress = 0;  // from LevelStarted
    EventSubscriptions subscriptions_;
};
