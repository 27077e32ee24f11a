#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/objects/DestroyAfterTime.h"
#include "game/gameplay/objects/StaticMoveController.h"

/// On a self-moving throwable: once it is grabbed (by either side) it stops drifting and loses its time
/// limit.
class TrrowableGrabbedController : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void Awake() override;

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);

    engine::Ref<StaticMoveController> _staticMove;    // found on the same object on creation
    engine::Ref<DestroyAfterTime> _destroyAfterTime;  // found on the same object on creation
    EventSubscriptions subscriptions_;
};
