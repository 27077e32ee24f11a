/*
 * Passes a grab request on to the linked grabber. Derived triggers choose the moment by calling
 * TriggerGrab; without a grabber the request does nothing.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/player/ObjectGrabber.h"

/// Decides when its grabber grabs.
class GrabTrigger : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_objectGrabber", _objectGrabber);
    }

    virtual void TriggerGrab() {
        if (_objectGrabber) _objectGrabber->GrabObject();
    }

protected:
    engine::Ref<ObjectGrabber> _objectGrabber;
};
