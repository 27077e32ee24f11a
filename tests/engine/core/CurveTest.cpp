#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Curve.h"

namespace {
using engine::Curve;
using engine::Keyframe;

struct CurveCase {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;  // from h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1, worked by hand
};

class CurvePoints : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurvePoints, MatchHandComputedValues) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(Curve(c.keys).Evaluate(c.time), c.expected, 1e-6f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Hermite, CurvePoints,
    ::testing::Values(
        // Flat tangents: the smoothstep 3t^2 - 2t^3.
        CurveCase{"flat half", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        CurveCase{"flat quarter", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // Matching slopes reproduce the straight line, over a span of 2 (dt scales the tangents).
        CurveCase{"line", {{0, 0, 1, 1}, {2, 2, 1, 1}}, 0.5f, 0.5f},
        // Slope 2 out of the first key: h10 = 0.125 at t = 0.5, so 0.125 * 2 + 0.5.
        CurveCase{"steep start", {{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},
        // Three keys: the middle segment on its own (time 1.5 in [1, 3] is t = 0.25).
        CurveCase{"second segment", {{0, 5, 0, 0}, {1, 0, 0, 0}, {3, 1, 0, 0}}, 1.5f, 0.15625f},
        CurveCase{"before first key", {{1, 3, 0, 0}, {2, 4, 0, 0}}, -10.0f, 3.0f},
        CurveCase{"after last key", {{1, 3, 0, 0}, {2, 4, 0, 0}}, 10.0f, 4.0f},
        CurveCase{"step", {{0, 2, 0, std::numeric_limits<float>::infinity()}, {1, 7, 0, 0}}, 0.9f, 2.0f},
        CurveCase{"keys out of order", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.25f, 0.15625f}));

TEST(Curve, EmptyConstantAndLinearCurves) {
    EXPECT_EQ(Curve().Evaluate(3), 0.0f);
    EXPECT_EQ(Curve::Constant(4).Evaluate(-2), 4.0f);
    EXPECT_EQ(Curve::Constant(4).Evaluate(9), 4.0f);
    Curve line = Curve::Linear(1, 10, 3, 20);
    EXPECT_NEAR(line.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.9f), 19.5f, 1e-4f);
}

TEST(Curve, AddedKeysKeepTimeOrder) {
    Curve c;
    c.AddKey({2, 1, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({1, 5, 0, 0});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[1].time, 1.0f);
    EXPECT_EQ(c.Keys()[2].time, 2.0f);
    EXPECT_EQ(c.Evaluate(1), 5.0f);
}

}  // namespace
