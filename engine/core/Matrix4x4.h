#pragma once
#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// 4x4 matrix, column-major (m[column * 4 + row]) so it uploads to GL as is. Column vectors: M * v.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 Rotate(const Quaternion& q);
    /// Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    /// GL-style projection (right-handed view space looking down -z, clip z in [-1, 1]).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* Data() const { return m.data(); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    /// Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform of a point (ignores the projective row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
