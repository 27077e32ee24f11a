#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v("radius", radius);
    }
    float Radius() const { return radius; }
    void SetRadius(float value);
    PhysicsShape MakeShape(const Vector3& scale) const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
