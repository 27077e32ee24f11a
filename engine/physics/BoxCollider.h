#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in its object's frame.
class BoxCollider : public Collider {
public:
    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v("size", size);
    }
    /// Full edge lengths before scale.
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);
    PhysicsShape MakeShape(const Vector3& scale) const override;

private:
    Vector3 size{1, 1, 1};
};

}  // namespace engine
