#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Counts the enemy's hits on the screen since the level started or the screen was cleared, publishes
/// the player's remaining hit points, and fails the level when the count reaches its limit. A level
/// already won or left is not failed by the hits still in flight (the saved index then names the next
/// level, which was never played).
class LoseCondition : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_difficulty", _difficulty);
    }

    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnReviveUsed(const ReviveUsed& e);
    void OnEnemyHitScreen(const EnemyHitScreen& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnScreenClearSplats(const ScreenClearSplats& e);
    void WriteHitPoints();

    int _difficulty = 5;  // enemy screen hits that lose the level
    int _enemyScore = 0;  // enemy screen hits since the start or the last clear
    bool ended_ = false;  // won or left since the last start
    EventSubscriptions subscriptions_;
};
