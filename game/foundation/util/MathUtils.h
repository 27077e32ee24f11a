#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

/// Vector, rounding and random helpers. Everything is computed in single precision.
class MathUtils {
public:
    /// |x - y| < 0.000001 (the single-precision value nearest to 1e-6).
    static bool IsAlmostEqual(float x, float y);
    /// Counter-clockwise by `degrees`.
    static engine::Vector2 RotateVector2(engine::Vector2 vector, float degrees);
    /// Rotates the (x, y) part; z is kept.
    static engine::Vector3 RotateVector3ByZ(engine::Vector3 vector, float degrees);

    static engine::Vector3 UpdateVec3X(engine::Vector3 vector, float x);
    static engine::Vector3 UpdateVec3Y(engine::Vector3 vector, float y);
    static engine::Vector3 UpdateVec3Z(engine::Vector3 vector, float z);
    static engine::Vector2 UpdateVec2X(engine::Vector2 vector, float x);
    static engine::Vector2 UpdateVec2Y(engine::Vector2 vector, float y);

    /// To hundredths; an exact half goes to the even neighbour.
    static float Round2dec(float input);
    /// To millionths; an exact half goes to the even neighbour.
    static float Round6dec(float input);
    /// x modulo n with the sign of n: in [0, n) for n > 0. n must not be 0.
    static int mod(int x, int n);
    /// From a to b with t clamped to [0, 1], computed from the larger end.
    static float Lerp(float a, float b, float t);
    /// The world point under a pixel (origin bottom-left) at the camera's near clip distance, as (x, y).
    static engine::Vector2 ScreenToWorldPosition(engine::Vector2 screenPosition,
                                                 const engine::Camera& camera);

    /// (√r, √(1 − r)) for a uniform r in [0, 1]: a unit vector in the first quadrant.
    static engine::Vector2 GetRandomNormalizedVector2();
    static bool RandomBool();
    /// -1 when RandomBool() is true, else +1.
    static int RandomSign();
    /// Never for 0 or less, always for 1 or more.
    static bool RandomChance(float chance);
};
