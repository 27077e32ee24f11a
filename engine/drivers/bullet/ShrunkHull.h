#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace engine::bullet {

/// The convex hull of a point set moved in by a collision margin: the hull's points plus a sphere of
/// `margin` around them cover the original hull's faces again. Keeps one point per corner of the
/// original hull (collision cost grows with the corner count).
struct ShrunkHull {
    /// Shrunk corners; empty when the points hold no solid (fewer than four, or flat).
    std::vector<Vector3> vertices;
    /// How far the faces moved in: `margin`, or less for a hull thinner than `margin / clampFraction`.
    float margin = 0;

    /// Shrinks the hull of `points` by `margin`, at most `clampFraction` of the distance from the
    /// hull's centre to its nearest face.
    static ShrunkHull Of(const std::vector<Vector3>& points, float margin, float clampFraction);
};

}  // namespace engine::bullet
