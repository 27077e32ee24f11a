#include "engine/drivers/bullet/ReducedHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/drivers/bullet/BulletConvert.h"

namespace engine::bullet {
namespace {

// The six axes (a mesh keeps its extents, its box and its resting faces on the floor), then 36
// directions spread evenly over the sphere on a golden-angle spiral.
constexpr int kSpreadDirections = 36;
constexpr btScalar kGoldenAngle = 2.39996323f;

std::vector<btVector3> Directions() {
    std::vector<btVector3> d{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < kSpreadDirections; ++i) {
        btScalar y = 1 - 2 * (i + btScalar(0.5)) / kSpreadDirections;
        btScalar ring = std::sqrt(1 - y * y);
        d.emplace_back(ring * std::cos(i * kGoldenAngle), y, ring * std::sin(i * kGoldenAngle));
    }
    return d;
}

const std::vector<btVector3>& FixedDirections() {
    static const std::vector<btVector3> directions = Directions();
    return directions;
}

// Index of the first of `points` farthest along `d`.
size_t SupportIndex(const std::vector<Vector3>& points, const btVector3& d) {
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (ToBt(points[i]).dot(d) > ToBt(points[best]).dot(d)) best = i;
    return best;
}

// Index of the first of `points` nearest to `v` (the hull computer rounds its corners slightly).
size_t NearestIndex(const std::vector<Vector3>& points, const btVector3& v) {
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (ToBt(points[i]).distance2(v) < ToBt(points[best]).distance2(v)) best = i;
    return best;
}

}  // namespace

std::vector<Vector3> ReducedHull::Of(const std::vector<Vector3>& points) {
    if (points.size() < 4) return points;
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vector3), static_cast<int>(points.size()), 0, 0);
    if (hull.vertices.size() < 4 || hull.faces.size() < 4) return points;
    std::vector<size_t> kept;
    auto keep = [&kept](size_t i) {
        if (std::find(kept.begin(), kept.end(), i) == kept.end()) kept.push_back(i);
    };
    if (static_cast<size_t>(hull.vertices.size()) <= kMaxCorners) {
        for (int i = 0; i < hull.vertices.size(); ++i) keep(NearestIndex(points, hull.vertices[i]));
    } else {
        for (const btVector3& d : FixedDirections()) keep(SupportIndex(points, d));
    }
    std::sort(kept.begin(), kept.end());
    std::vector<Vector3> corners;
    corners.reserve(kept.size());
    for (size_t i : kept) corners.push_back(points[i]);
    return corners;
}

}  // namespace engine::bullet
