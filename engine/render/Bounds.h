#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

/// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    /// The box of this box after a transform.
    Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace engine
