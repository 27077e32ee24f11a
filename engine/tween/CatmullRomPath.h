#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

/// A smooth path through points in order (uniform Catmull-Rom; the end tangents come from phantom
/// points mirrored through the first and last point). It is measured once, `resolution` samples per
/// segment, so that a fraction of its length maps to a point and a tween along it moves at even speed.
class CatmullRomPath {
public:
    CatmullRomPath() = default;
    /// Consecutive repeated points are dropped (they would make a segment of no length).
    explicit CatmullRomPath(std::vector<Vector3> points, int resolution = 10);

    /// The point at parameter u in [0, 1] of a segment (segment i runs from point i to point i + 1).
    Vector3 SegmentPoint(int segment, float u) const;
    /// The point a fraction of the way along the measured length (clamped to [0, 1]).
    Vector3 PointAt(float fraction) const;
    /// Measured length (a polyline through the samples).
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    int SegmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    Vector3 ControlPoint(int index) const;

    std::vector<Vector3> points_;
    std::vector<float>
        lengths_;  // length from the start to each sample, SegmentCount() * resolution + 1 of them
    int resolution_ = 10;
};

}  // namespace engine
