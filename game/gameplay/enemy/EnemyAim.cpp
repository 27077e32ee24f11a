/*
 * Computes miss destinations and in-flight positions from the arguments alone, keeping nothing
 * between calls.
 */
#include "game/gameplay/enemy/EnemyAim.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace EnemyAim {

engine::Vector3 OutsidePoint(const engine::Vector3& cameraPosition, float throwingRange, float angle) {
    const float radians = angle * engine::Mathf::Deg2Rad;
    // Angle 0 points along +Y and 90 degrees along -X; Z stays at the camera's.
    const engine::Vector3 direction(-std::sin(radians), std::cos(radians), 0);
    return cameraPosition + direction * throwingRange;
}

engine::Vector3 ArcPosition(const engine::Vector3& start, const engine::Vector3& destination,
                            float heightDiff, const engine::Curve& throwingCurve, float t) {
    auto lerp = [t](float a, float b) {
        return t >= 1 ? b : engine::Mathf::Lerp(a, b, t);
    };  // exact on arrival
    // The curve is added on arrival too, so a curve that ends at 0 lands the object at the
    // destination's height.
    return {lerp(start.x, destination.x),
            lerp(start.y, destination.y) + throwingCurve.Evaluate(t) * heightDiff,
            lerp(start.z, destination.z)};
}

}  // namespace EnemyAim
