/*
 * Declares a face driver that answers events directly and keeps no record of earlier ones, so the
 * order of requests alone decides the face.
 */
#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/enemy/FaceDriver.h"

/// Turns each moment of the duel into one face for one showing time.
class FaceInterpreter : public FaceDriver {
public:
    template <class V>
    void Describe(V& v) {
        // The field belongs to FaceDriver, which has no Describe, so the derived class lists it.
        v("_defaultShowingTime", _defaultShowingTime);
    }

    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted&);
    void OnObjectGrabbed(const ObjectGrabbed& e);
    void OnObjectThrowed(const ObjectThrowed&);
    void OnEnemyHitScreen(const EnemyHitScreen&);
    void OnEnemyMissed(const EnemyMissed&);
    void OnEnemyGotHit(const EnemyGotHit& e);

    EventSubscriptions subscriptions_;
};
