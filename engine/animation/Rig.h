#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

/// Blends the animated pose of a set of constrained transforms towards targets. `weight` (0..1) scales
/// every constraint below the rig's object; 0 leaves the animation untouched.
class Rig : public Component {
public:
    float weight = 1;

    template <class V>
    void Describe(V& v) {
        v("weight", weight);
    }
};

/// Moves and turns `constrained` towards `target` by rig weight x own weight, after animation
/// (LateUpdate), e.g. a hand snapping onto a held object.
class RigConstraint : public Component {
public:
    Ref<Transform> constrained;
    Ref<Transform> target;
    float weight = 1;
    bool position = true;
    bool rotation = true;

    /// The weight in effect: own weight times the nearest Rig above (1 without one).
    float EffectiveWeight() const;
    void LateUpdate() override;

    template <class V>
    void Describe(V& v) {
        v("constrained", constrained);
        v("target", target);
        v("weight", weight);
        v("position", position);
        v("rotation", rotation);
    }
};

}  // namespace engine
