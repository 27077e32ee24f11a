#pragma once
#include <functional>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

/// Moves a point along a Catmull-Rom path that starts where the point is when the tween starts and then
/// runs through the waypoints; the eased progress is a fraction of the path's length.
class PathTrack final : public TweenTrack {
public:
    PathTrack(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
              int resolution)
        : get_(std::move(get)),
          set_(std::move(set)),
          waypoints_(std::move(waypoints)),
          resolution_(resolution) {}

    void Begin() override {
        std::vector<Vector3> points;
        points.reserve(waypoints_.size() + 1);
        points.push_back(get_());
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_ = CatmullRomPath(std::move(points), resolution_);
    }
    void Apply(float k, bool atEnd) override { set_(atEnd ? path_.Points().back() : path_.PointAt(k)); }
    const CatmullRomPath& Path() const { return path_; }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    std::vector<Vector3> waypoints_;
    int resolution_;
    CatmullRomPath path_;
};

}  // namespace engine
