#pragma once
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/player/ObjectFilter.h"

/// Offers the player's throwable nearest to the grab point; a grabbed object is never offered again.
class ThrowableFilter : public ObjectFilter {
public:
    template <class V>
    void Describe(V& v) {
        v("_grabPoint", _grabPoint);
    }

    void Awake() override;
    engine::Ref<engine::SceneObject> GetObject() override;

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);

    engine::Ref<Vector3Variable> _grabPoint;  // distances are measured from here
    EventSubscriptions subscriptions_;
};
