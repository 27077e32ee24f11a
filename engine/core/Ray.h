#pragma once
#include "engine/core/Vector3.h"

namespace engine {

/// A half-line: origin and direction (need not be normalised).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

}  // namespace engine
