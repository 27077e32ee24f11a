#include <gtest/gtest.h>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"

namespace {
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tolerance) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tolerance) << a << " vs " << b;
}

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Left-handed, y up: yaw 90 turns forward to the right, pitch 90 turns it down, roll 90 turns right to
// up. The two-axis rows only come out this way when z is applied first, then x, then y.
class EulerOrder : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerOrder, RotatesAsZThenXThenY) {
    const EulerCase& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EulerOrder,
    ::testing::Values(EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                      EulerCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
                      EulerCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                      EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                      EulerCase{{30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},
                      // x before y: forward pitches down, and a yaw leaves straight down alone
                      EulerCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
                      // z before y: right rolls up, and a yaw leaves up alone
                      EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
                      // z before x: right rolls up, then the pitch tips up to forward
                      EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}}));

class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTrip, ReadBackAnglesGiveTheSameRotation) {
    Quaternion q = Quaternion::Euler(GetParam());
    Vector3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), q), 0.05f) << back;
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vector3{10, 20, 30}, Vector3{-10, 0, 0}, Vector3{0, 370, 0},
                                           Vector3{80, -45, 120}, Vector3{90, 30, 0}, Vector3{-90, 0, 45},
                                           Vector3{179, 181, -179}));

TEST(Euler, PlainAnglesReadBackAsGiven) {
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 0, 0).EulerAngles(), {350, 0, 0}, 1e-3f);
    ExpectNear(Quaternion::Euler(0, 370, 0).EulerAngles(), {0, 10, 0}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dir = Vector3(1, 2, -3).Normalized();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::Forward(), dir);
    // Up stays in the plane of the direction and world up (no roll).
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3(1, 0, 0), {0, 0, 1});
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslationAndInverts) {
    Vector3 t{1, 2, 3}, s{2, 3, 4};
    Quaternion r = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    // (1, 0, 0) scaled to (2, 0, 0), yawed to (0, 0, -2), moved.
    ExpectNear(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1});
    ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 0, -2});
    Vector3 p{0.3f, -4, 7};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
    Matrix4x4 identity = m * m.Inverse();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(identity(row, col), row == col ? 1.0f : 0.0f, 1e-5f);
}

}  // namespace
