#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    template <class V>
    void Describe(V& v) {
        Collider::Describe(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    PhysicsShape MakeShape(const Vector3& scale) const override;

private:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

}  // namespace engine
