#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine::bullet {

/// The corners of a point set's convex hull, at most `kMaxCorners` of them. A hull with more corners
/// keeps only its farthest point towards each of 42 fixed directions (the six axes, then 36 spread evenly
/// over the sphere on a golden-angle spiral), so a round mesh of a few
/// hundred corners costs the narrow phase what a rounded box does. The kept corners are corners of the
/// original hull, so the reduced hull lies inside it and reaches it exactly along each direction.
struct ReducedHull {
    /// One corner per fixed direction at most.
    static constexpr size_t kMaxCorners = 42;

    /// The hull's corners when there are at most `kMaxCorners`, else the reduced set; the points
    /// unchanged when they hold no solid hull (fewer than four, or flat).
    static std::vector<Vector3> Of(const std::vector<Vector3>& points);
};

}  // namespace engine::bullet
