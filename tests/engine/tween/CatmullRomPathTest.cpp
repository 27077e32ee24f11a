#include <gtest/gtest.h>

#include "engine/tween/CatmullRomPath.h"

namespace {
using engine::CatmullRomPath;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct SegmentCase {
    int segment;
    float u;
    Vector3 expected;
};

// Points (0,0) (1,1) (2,0); phantom ends (-1,-1) and (3,-1). Each expected point is
// 0.5 (2 P1 + (P2 - P0) u + (2 P0 - 5 P1 + 4 P2 - P3) u^2 + (-P0 + 3 P1 - 3 P2 + P3) u^3) worked by hand.
class CatmullRomSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(CatmullRomSegment, MatchesHandComputedPoint) {
    CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    const SegmentCase& c = GetParam();
    ExpectNear(path.SegmentPoint(c.segment, c.u), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CatmullRomSegment,
    ::testing::Values(SegmentCase{0, 0.0f, {0, 0, 0}}, SegmentCase{0, 0.5f, {0.5f, 0.625f, 0}},
                      SegmentCase{0, 0.25f, {0.25f, 0.296875f, 0}}, SegmentCase{0, 1.0f, {1, 1, 0}},
                      SegmentCase{1, 0.5f, {1.5f, 0.625f, 0}}, SegmentCase{1, 1.0f, {2, 0, 0}}));

// On uneven collinear points (0, 1, 4 on x) the spline parameter runs unevenly (segment 0 covers one
// unit, segment 1 three), but a fraction of the length is that fraction of the way.
TEST(CatmullRomPath, FractionOfLengthMovesAtEvenSpeed) {
    CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(path.Length(), 4.0f, 1e-4f);
    for (float f : {0.125f, 0.25f, 0.5f, 0.75f}) EXPECT_NEAR(path.PointAt(f).x, 4.0f * f, 0.02f) << f;
    EXPECT_EQ(path.PointAt(0), Vector3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1), Vector3(4, 0, 0));
    EXPECT_EQ(path.PointAt(1.5f), Vector3(4, 0, 0));
}

TEST(CatmullRomPath, SymmetricArchReachesItsMiddlePointHalfWay) {
    CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
    ExpectNear(path.PointAt(0.5f), {1, 1, 0}, 1e-3f);
}

TEST(CatmullRomPath, RepeatedPointsAndTinyPathsAreHarmless) {
    CatmullRomPath repeated({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(repeated.SegmentCount(), 1);
    EXPECT_NEAR(repeated.PointAt(0.5f).x, 0.5f, 1e-3f);

    CatmullRomPath single({{2, 3, 4}});
    EXPECT_EQ(single.PointAt(0.5f), Vector3(2, 3, 4));
    EXPECT_EQ(single.Length(), 0.0f);
    CatmullRomPath none;
    EXPECT_EQ(none.PointAt(0.5f), Vector3(0, 0, 0));
}

}  // namespace
