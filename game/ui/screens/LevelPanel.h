#pragma once
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/PendulumTargeting.h"
#include "game/ui/framework/Panel.h"

/// The in-level HUD. Shows with the level and hides when its progress is complete or it ends; keeps the
/// aiming arrow in step with the throw phases: hidden outside a throw, swinging while the angle is set,
/// filling while the force is set, frozen in between.
class LevelPanel : public Panel {
public:
    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("pendulumObject", pendulumObject);
    }

    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelProgressAdded(const LevelProgressAdded& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnReviveUsed(const ReviveUsed& e);
    void OnAngleSetting(const AngleSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnVariableSetting(const VariableSetting& e);
    void SetArrowState(PendulumTargeting::PendulumState state);
    void SetArrowActive(bool active);

    engine::Ref<PendulumTargeting> pendulumObject;  // the aiming arrow
    EventSubscriptions subscriptions_;
};
