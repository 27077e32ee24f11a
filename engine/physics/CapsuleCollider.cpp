#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

PhysicsShape CapsuleCollider::MakeShape(const Vector3& scale) const {
    int axis = std::clamp(direction, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(scale[i]));
    PhysicsShape s;
    s.type = PhysicsShapeType::Capsule;
    s.axis = axis;
    s.radius = std::fabs(radius) * across;
    // The length never drops below the diameter: a capsule shorter than that is a sphere.
    s.height = std::max(std::fabs(height * scale[axis]), 2 * s.radius);
    return s;
}

}  // namespace engine
