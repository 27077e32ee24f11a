#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// A cleaning object thrown backwards flies to the cleaning point and, on arrival, clears the screen.
class CleanController : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_cleanablesDestinationPoint", _cleanablesDestinationPoint);
        v("_movingTime", _movingTime);
    }

    void Awake() override;
    void ClearAllSplats();

private:
    void OnObjectThrowed(const ObjectThrowed& e);

    engine::Ref<Vector3Variable> _cleanablesDestinationPoint;  // world point a cleaning object flies to
    float _movingTime = 0.4f;                                  // seconds
    EventSubscriptions subscriptions_;
};
