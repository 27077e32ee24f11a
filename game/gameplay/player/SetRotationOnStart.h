#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

/// Turns its object to a fixed world rotation before its first frame. Spawners place throwables
/// unrotated and the throw follows the object's forward, so a cleaning object that must fly back into
/// the face is turned to face the camera (yaw 180) by this component.
class SetRotationOnStart : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_eulerAngles", _eulerAngles);
    }

    void Start() override { GetTransform().SetEulerAngles(_eulerAngles); }

private:
    engine::Vector3 _eulerAngles;  // world Euler degrees
};
