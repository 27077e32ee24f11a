#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"

/// Starts aiming when the player's object is in the hand, and ends it when the object is gone or the
/// level finished.
class ThrowerTrigger : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_grabbedObject", _grabbedObject);
    }

    void Awake() override;
    void Update() override;

private:
    void OnGrabbedObjectInPlace(const GrabbedObjectInPlace& e);
    void OnVariableSetting(const VariableSetting& e);
    void OnLevelFinished(const LevelFinished& e);

    engine::Ref<SceneObjectVariable> _grabbedObject;
    bool isSettingVariables = false;  // an aiming sequence is running
    EventSubscriptions subscriptions_;
};
