/*
 * Does the vector, rounding, interpolation and random arithmetic that ExtensionMethods forwards
 * to. Both decimal roundings share RoundTo, which scales, rounds half to even and scales back;
 * RotateVector3ByZ builds on RotateVector2, and RandomSign on RandomBool.
 */
#include "game/foundation/util/MathUtils.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace {
// π/180 as a single-precision constant.
constexpr float kDegToRad = 0.017453292f;

// Nearest integer with exact halves to the even neighbour, whatever rounding mode is set.
float RoundHalfEven(float v) {
    float floor = std::floor(v);
    float diff = v - floor;
    if (diff > 0.5f) return floor + 1;
    if (diff < 0.5f) return floor;
    // Only an exact half gets here: 2.5 gives 2, 3.5 gives 4 and -1.5, whose floor is -2, gives
    // -2.
    return std::fmod(floor, 2.0f) == 0 ? floor : floor + 1;
}

float RoundTo(float input, float scale) {
    float scaled = input * scale;  // rounded to single precision here, on purpose
    return RoundHalfEven(scaled) / scale;
}
}  // namespace

bool MathUtils::IsAlmostEqual(float x, float y) {
    // The tolerance is absolute: near 100, neighbouring floats are already about 0.0000076 apart,
    // so there only equal values pass.
    return std::fabs(x - y) < 0.000001f;
}

engine::Vector2 MathUtils::RotateVector2(engine::Vector2 vector, float degrees) {
    float radians = degrees * kDegToRad;
    float s = std::sin(radians), c = std::cos(radians);
    // With x to the right and y up, (1, 0) turned by 90 degrees becomes about (0, 1).
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

engine::Vector3 MathUtils::RotateVector3ByZ(engine::Vector3 vector, float degrees) {
    engine::Vector2 xy = RotateVector2({vector.x, vector.y}, degrees);
    return {xy.x, xy.y, vector.z};
}

engine::Vector3 MathUtils::UpdateVec3X(engine::Vector3 v, float x) {
    return {x, v.y, v.z};
}
engine::Vector3 MathUtils::UpdateVec3Y(engine::Vector3 v, float y) {
    return {v.x, y, v.z};
}
engine::Vector3 MathUtils::UpdateVec3Z(engine::Vector3 v, float z) {
    return {v.x, v.y, z};
}
engine::Vector2 MathUtils::UpdateVec2X(engine::Vector2 v, float x) {
    return {x, v.y};
}
engine::Vector2 MathUtils::UpdateVec2Y(engine::Vector2 v, float y) {
    return {v.x, y};
}

float MathUtils::Round2dec(float input) {
    return RoundTo(input, 100.0f);
}
float MathUtils::Round6dec(float input) {
    return RoundTo(input, 1000000.0f);
}

// C++ % takes the sign of x, so n is added and the remainder taken again: -1 mod 5 goes -1, 4, 4,
// and 3 mod -5 gives -2.
int MathUtils::mod(int x, int n) {
    SPLAT_ASSERT(n != 0, "mod by zero");
    // Widened so that the intermediate sum cannot overflow for large n.
    int64_t r = (static_cast<int64_t>(x) % n + n) % n;
    return static_cast<int>(r);
}

float MathUtils::Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // From 10 to 0 at 0.25 this gives 10 - 2.5 = 7.5; from 0 to 10 the line below gives 10 - 7.5 =
    // 2.5.
    if (a > b) return a + (b - a) * t;
    return b + (a - b) * (1 - t);
}

engine::Vector2 MathUtils::ScreenToWorldPosition(engine::Vector2 screenPosition,
                                                 const engine::Camera& camera) {
    engine::Vector3 world =
        camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, camera.nearClipPlane});
    return {world.x, world.y};
}

engine::Vector2 MathUtils::GetRandomNormalizedVector2() {
    float r = engine::Random::Value();
    // The squares of the two parts, r and 1 - r, add up to 1, so no division by a length is
    // needed.
    return {std::sqrt(r), std::sqrt(1 - r)};
}

bool MathUtils::RandomBool() {
    return engine::Random::Range(0, 2) != 0;
}
int MathUtils::RandomSign() {
    return RandomBool() ? -1 : 1;
}
bool MathUtils::RandomChance(float chance) {
    // The test against 0 is needed because Value() can return 0, which a chance of 0 would
    // otherwise match.
    return chance > 0 && chance >= engine::Random::Value();
}
