/*
 * Stores a box's edge lengths and turns them into half extents for the physics shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    ShapeChanged();
}

PhysicsShape BoxCollider::MakeShape(const Vector3& scale) const {
    PhysicsShape s;
    s.type = PhysicsShapeType::Box;
    // Mirrored scales count as positive: size 2 at scale -3 gives half extent 3.
    s.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                     std::fabs(size.z * scale.z) * 0.5f};
    return s;
}

}  // namespace engine
