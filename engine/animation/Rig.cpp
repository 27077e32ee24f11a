/*
 * Multiplies a constraint's weight by its rig's, then moves and turns the constrained transform
 * that fraction of the way to its target.
 */
#include "engine/animation/Rig.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float RigConstraint::EffectiveWeight() const {
    // Each weight is clamped before multiplying: 1.5 and 0.4 give 0.4, not 0.6.
    float rig = 1;
    if (Rig* r = GetComponentInParent<Rig>()) rig = Mathf::Clamp01(r->weight);
    return Mathf::Clamp01(weight) * rig;
}

void RigConstraint::LateUpdate() {
    Transform* c = constrained.Get();
    Transform* t = target.Get();
    if (!c || !t) return;
    float w = EffectiveWeight();
    if (w <= 0) return;
    if (position) c->SetPosition(Vector3::Lerp(c->Position(), t->Position(), w));
    if (rotation) c->SetRotation(Quaternion::Slerp(c->Rotation(), t->Rotation(), w));
}

}  // namespace engine
