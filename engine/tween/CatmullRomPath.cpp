/*
 * Turns points into a spline and a table of running lengths, built once in the constructor.
 * PointAt searches that table to turn a share of the length into a segment and parameter, which
 * SegmentPoint evaluates.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

#include "engine/core/Mathf.h"

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : resolution_(std::max(1, resolution)) {
    // Compares squared distance with the last point kept, so points within about 1e-6 of it are
    // dropped.
    for (const Vector3& p : points)
        if (points_.empty() || (p - points_.back()).SqrMagnitude() > 1e-12f) points_.push_back(p);
    int segments = SegmentCount();
    if (segments == 0) return;
    // Three segments at resolution 10 give 31 entries, the first being 0.
    lengths_.reserve(static_cast<size_t>(segments * resolution_ + 1));
    lengths_.push_back(0);
    Vector3 previous = points_.front();
    for (int s = 0; s < segments; ++s)
        for (int i = 1; i <= resolution_; ++i) {
            Vector3 p = SegmentPoint(s, static_cast<float>(i) / resolution_);
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
}

// Needs at least two points. With the first points at x = 1 and x = 3, index -1 gives x = -1.
Vector3 CatmullRomPath::ControlPoint(int index) const {
    int last = static_cast<int>(points_.size()) - 1;
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index > last) return points_[last] * 2.0f - points_[last - 1];
    return points_[index];
}

Vector3 CatmullRomPath::SegmentPoint(int segment, float u) const {
    if (points_.empty()) return Vector3::Zero();
    if (points_.size() == 1) return points_[0];
    segment = Mathf::Clamp(segment, 0, SegmentCount() - 1);
    Vector3 p0 = ControlPoint(segment - 1), p1 = ControlPoint(segment), p2 = ControlPoint(segment + 1),
            p3 = ControlPoint(segment + 2);
    float u2 = u * u, u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return Vector3::Zero();
    if (SegmentCount() == 0 || Length() <= 0) return points_.front();
    fraction = Mathf::Clamp01(fraction);
    if (fraction >= 1) return points_.back();
    float distance = fraction * Length();
    // The sample interval holding the distance, then the spline parameter inside it.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // upper_bound finds the first entry beyond the distance, so the interval starts one before it.
    // With lengths 0, 1, 3 at resolution 2, distance 2 gives sample 1, local 0.5 and parameter
    // 0.75.
    size_t sample = static_cast<size_t>(std::max<std::ptrdiff_t>(0, it - lengths_.begin() - 1));
    // Keeps sample + 1 inside the table if rounding brings the distance up to the full length.
    sample = std::min(sample, lengths_.size() - 2);
    float span = lengths_[sample + 1] - lengths_[sample];
    float local = span > 0 ? (distance - lengths_[sample]) / span : 0;
    float parameter = (static_cast<float>(sample) + local) / resolution_;
    int segment = std::min(static_cast<int>(parameter), SegmentCount() - 1);
    return SegmentPoint(segment, parameter - segment);
}

}  // namespace engine
