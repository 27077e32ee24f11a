#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/gameplay/player/ObjectFilter.h"

/// Moves the object its filter chooses into the player's hand: a flight to the hold point while the
/// object changes to its hand scale. The hand holds one object at a time.
class ObjectGrabber : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_objectHoldPoint", _objectHoldPoint);
        v("_grabbedObject", _grabbedObject);
        v("_endScale", _endScale);
        v("_grabbingTime", _grabbingTime);
        v("_objectFilter", _objectFilter);
    }

    virtual void GrabObject();

protected:
    engine::Ref<Vector3Variable> _objectHoldPoint;    // world position the object flies to
    engine::Ref<SceneObjectVariable> _grabbedObject;  // the object in the hand; the thrower clears it
    engine::Vector3 _endScale{1, 1, 1};
    float _grabbingTime = 0.3f;  // seconds, flight and scale change
    engine::Ref<ObjectFilter> _objectFilter;
};
