/*
 * Connects ObjectSpawned to the base class's TriggerGrab, without looking at what was spawned.
 */
#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/GrabTrigger.h"

/// Tries an enemy grab whenever anything is spawned, for either side.
class EnemyGrabberOnSpawnTrigger : public GrabTrigger {
public:
    template <class V>
    void Describe(V& v) {
        // This class has no described fields of its own, so the base's description is all there
        // is.
        GrabTrigger::Describe(v);
    }

    void Awake() override {
        subscriptions_.Subscribe<ObjectSpawned>(this, &EnemyGrabberOnSpawnTrigger::OnObjectSpawned);
    }

private:
    void OnObjectSpawned(const ObjectSpawned&) { TriggerGrab(); }
    EventSubscriptions subscriptions_;
};
