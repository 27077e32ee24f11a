#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/PendulumTargeting.h"

/// The in-level HUD. Keeps the aiming arrow in step with the throw phases: hidden outside a throw,
/// swinging while the angle is set, filling while the force is set, frozen in between.
/// Showing and hiding the panel itself waits for the panel framework; for now it only drives the arrow.
class LevelPanel : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("pendulumObject", pendulumObject);
    }

    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnAngleSetting(const AngleSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnVariableSetting(const VariableSetting& e);
    void SetArrowState(PendulumTargeting::PendulumState state);
    void SetArrowActive(bool active);

    engine::Ref<PendulumTargeting> pendulumObject;  // the aiming arrow
    EventSubscriptions subscriptions_;
};
