/*
 * Computes the axis-aligned box around a transformed box without visiting its eight corners.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    Vector3 c = m.MultiplyPoint3x4(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute factors give the farthest corner's reach: extents (1, 2, 0) turned 90 degrees
        // about z become (2, 1, 0).
        float sum = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y +
                    std::fabs(m(row, 2)) * extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = sum;
    }
    return {c, e};
}

}  // namespace engine
