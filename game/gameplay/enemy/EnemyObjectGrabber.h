#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/player/ObjectGrabber.h"

/// The enemy's hand: grows the chosen object to its hand scale and reports it held. The hold point
/// already carries the object, so there is no flight.
class EnemyObjectGrabber : public ObjectGrabber {
public:
    template <class V>
    void Describe(V& v) {
        ObjectGrabber::Describe(v);
    }

    void GrabObject() override;
};
