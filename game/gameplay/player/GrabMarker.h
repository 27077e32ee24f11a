#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

/// Shows a first-time player what to tap: while its object is the player's to grab, the look bobs and
/// swells and the glow (a halo behind it, sparkles) pulses with it. Once a grab takes the object's
/// Grabbable away, the look returns to its rest pose, the glow object is removed (so it never becomes a
/// piece when the object breaks) and the marker switches itself off.
class GrabMarker : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_look", _look);
        v("_glow", _glow);
        v("_bobHeight", _bobHeight);
        v("_bobSpeed", _bobSpeed);
        v("_pulse", _pulse);
    }

    void Start() override;
    void Update() override;

    /// Whether the object still waits for the player's hand.
    bool Marking() const;

private:
    void Unmark();

    engine::Ref<engine::Transform> _look;
    engine::Ref<engine::SceneObject> _glow;
    float _bobHeight = 0.06f;  // world units of the upward bob
    float _bobSpeed = 1.2f;    // bobs per second
    float _pulse = 0.08f;      // relative size change at the top of a bob
    float phase_ = 0;
    engine::Vector3 restPosition_;
    engine::Vector3 restScale_{1, 1, 1};
    engine::Vector3 glowScale_{1, 1, 1};
};
