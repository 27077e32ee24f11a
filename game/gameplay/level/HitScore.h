#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// The duel's score: every hit on the enemy is worth `_scorePerHit` points, counted from 0 at each
/// level start and reported as `ScoreAdded` where the throw struck. The level's total is what the
/// summary turns into currency and reward progress. It listens before the level's own rules (it lives
/// in the scene, the level is spawned later), so a winning hit's points are in the finished level's total.
class HitScore : public engine::Component {
public:
    void Awake() override;
    int TotalScore() const { return _totalScore; }

    template <class V>
    void Describe(V& v) {
        v("_scorePerHit", _scorePerHit);
    }

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnEnemyGotHit(const EnemyGotHit& e);

    int _scorePerHit = 25;
    int _totalScore = 0;
    EventSubscriptions subscriptions_;
};
