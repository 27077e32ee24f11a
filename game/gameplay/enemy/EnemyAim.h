#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Vector3.h"

/// The pure rules of an enemy throw: whether it hits, where a miss goes and where the object is during
/// its flight.
namespace EnemyAim {

/// A throw hits when the draw in [0, 1] is strictly below the accuracy.
inline bool IsHit(float accuracy, float draw) {
    return draw < accuracy;
}

/// A miss flies past the camera into a fan about the world up axis, turned by `angle` degrees
/// counter-clockwise about world Z; the fan ignores the camera's orientation.
engine::Vector3 OutsidePoint(const engine::Vector3& cameraPosition, float throwingRange, float angle);

/// Where a flight from `start` to `destination` is at normalized time t: lerp clamped to [0, 1] on every
/// axis, plus the height profile evaluated at the unclamped t times the height difference.
engine::Vector3 ArcPosition(const engine::Vector3& start, const engine::Vector3& destination,
                            float heightDiff, const engine::Curve& throwingCurve, float t);

}  // namespace EnemyAim
