#pragma once
#include "engine/scene/Component.h"
#include "game/feedback/FeedbackEventData.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// Turns gameplay moments into feedback kinds played by the feedback manager: grabs and throws, hits
/// on the enemy (cleaning objects and splashing objects sound different), misses, hits on the screen
/// and its clearing.
class SoundAndVibrationsFeedback : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);
    void OnObjectThrowed(const ObjectThrowed& e);
    void OnEnemyGotHit(const EnemyGotHit& e);
    void OnScreenClearSplats(const ScreenClearSplats& e);
    void OnEnemyMissed(const EnemyMissed& e);
    void OnEnemyHitScreen(const EnemyHitScreen& e);
    void OnScreenHit(const ScreenHit& e);
    void Play(FeedbackEventType kind);

    bool warnedNoManager_ = false;
    EventSubscriptions subscriptions_;
};
