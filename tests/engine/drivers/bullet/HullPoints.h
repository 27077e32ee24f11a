#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Vector3.h"

// Point sets shaped like the meshes a hull is made from, for the hull tests.
namespace engine::bullet::hullpoints {

constexpr float kPi = 3.14159265f;

inline std::vector<Vector3> BoxPoints(Vector3 half) {
    std::vector<Vector3> p;
    for (int i = 0; i < 8; ++i)
        p.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    return p;
}

// A latitude/longitude sphere mesh as a modelling tool exports it: the seam column repeated, poles once.
// Points below `floorY` are lifted onto it (the piece a break leaves: a dome with a flat cut).
inline std::vector<Vector3> SpherePoints(float r, int rings, int segments, float floorY = -1e9f) {
    std::vector<Vector3> p{{0, r, 0}, {0, std::max(-r, floorY), 0}};
    for (int i = 1; i < rings; ++i) {
        float lat = kPi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            float lon = 2 * kPi * j / segments;
            float y = std::max(r * std::cos(lat), floorY);
            p.push_back({r * std::sin(lat) * std::cos(lon), y, r * std::sin(lat) * std::sin(lon)});
        }
    }
    return p;
}

inline std::vector<Vector3> CylinderPoints(float r, float halfHeight, int segments) {
    std::vector<Vector3> p;
    for (int j = 0; j < segments; ++j) {
        float lon = 2 * kPi * j / segments;
        p.push_back({r * std::cos(lon), halfHeight, r * std::sin(lon)});
        p.push_back({r * std::cos(lon), -halfHeight, r * std::sin(lon)});
    }
    return p;
}

// Directions spread evenly over the sphere.
inline std::vector<Vector3> EvenDirections(int count) {
    std::vector<Vector3> d;
    for (int i = 0; i < count; ++i) {
        float y = 1 - 2 * (i + 0.5f) / count;
        float ring = std::sqrt(1 - y * y);
        float lon = i * 2.39996323f;
        d.push_back({ring * std::cos(lon), y, ring * std::sin(lon)});
    }
    return d;
}

// How far the points reach along `d`.
inline float Support(const std::vector<Vector3>& points, Vector3 d) {
    float best = -1e30f;
    for (const Vector3& p : points) best = std::max(best, p.x * d.x + p.y * d.y + p.z * d.z);
    return best;
}

}  // namespace engine::bullet::hullpoints
