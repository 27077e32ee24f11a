/*
 * Supplies the small vector types that the matrix, quaternion and physics code compute with.
 * Operations return new values, apart from the compound assignments and Normalize, which change
 * the vector in place. Lengths that are too small to divide by are caught in Normalized, Project
 * and Angle, which return zero instead of NaN or infinity. Vector4 adds the w needed for
 * homogeneous points.
 */
#pragma once
#include <cmath>
#include <ostream>

#include "engine/core/Vector2.h"

namespace engine {

/// Three 32-bit floats. World space is left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Compares components exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vector3&) const = default;
    // No range check: any index other than 0 or 1 reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr explicit operator Vector2() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector no longer than 1e-5 gives exact zero, so callers can detect a missing direction by
    // comparing the result with zero, as Quaternion::AngleAxis does.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of the arguments sets the sign: Cross(Up(), Forward()) is Right(), and swapping
    // them gives Left().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // A t outside 0 to 1 carries on past the ends, unlike Lerp.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning target itself lands on it exactly and avoids dividing by a zero distance.
        // Otherwise the step is maxDistance long: from (0, 0, 0) towards (10, 0, 0) with 3 gives
        // (3, 0, 0). A negative maxDistance moves away from target.
        if (m <= maxDistance || m == 0) return target;
        return current + d / m * maxDistance;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5 times the normal, or (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.SqrMagnitude();
        return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // With a zero normal, Project gives zero and v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    /// Unsigned angle in degrees.
    static float Angle(const Vector3& a, const Vector3& b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        // A zero vector has no direction, so the angle is reported as 0.
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can take the cosine of parallel vectors just past 1, where acos returns NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // fmin returns the other operand when one is NaN, so a single NaN component does not
        // spread.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

/// Four floats, used for shader vectors and homogeneous points.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A w of 1 lets a matrix's translation act on v, as MultiplyPoint needs; a w of 0 shuts it
    // out.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
};

}  // namespace engine
