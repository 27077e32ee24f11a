/*
 * Builds the server's sphere shape from a radius and the collider's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

PhysicsShape SphereCollider::MakeShape(const Vector3& scale) const {
    PhysicsShape s;
    s.type = PhysicsShapeType::Sphere;
    // Signs are dropped: radius 0.5 with scale (1, -3, 2) gives 1.5.
    s.radius = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace engine
