#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EnemyEvents.h"

/// What both face drivers share: a request for a face, with the default time when none is given.
class FaceDriver : public engine::Component {
public:
    void TriggerFace(Face face, float time) {
        if (!(time > 0)) time = _defaultShowingTime;
        FaceChanged(FaceChangedState::Start, face, time).Invoke();
    }

protected:
    float _defaultShowingTime = 1;  // seconds
};
