#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/ObjectFilter.h"

/// Chooses the first enemy-owned throwable that nobody has grabbed yet, and strips every grabbed object
/// of its grabbable marker so no filter chooses it again.
class EnemyObjectFilter : public ObjectFilter {
public:
    template <class V>
    void Describe(V&) {}

    void Awake() override;
    engine::Ref<engine::SceneObject> GetObject() override;

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);
    EventSubscriptions subscriptions_;
};
