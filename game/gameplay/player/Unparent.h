#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// A companion of a throwable that stays where it is instead of following it, and shrinks away when
/// the throwable is grabbed.
class Unparent : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_mainSceneObject", _mainSceneObject);
    }

    void Awake() override;
    void Start() override;

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);

    engine::Ref<engine::SceneObject> _mainSceneObject;  // the throwable this belongs to
    EventSubscriptions subscriptions_;
};
