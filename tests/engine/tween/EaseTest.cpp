#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace {
using engine::Ease;
using engine::Evaluate;

struct EaseCase {
    Ease ease;
    float overshoot;
    float t;
    float expected;  // worked out by hand from the curve's formula
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesHandComputedPoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0, 0.25f, 0.25f},
                      // 1 - cos(pi/4)
                      EaseCase{Ease::InSine, 0, 0.5f, 0.2928932f},
                      // t (2 - t)
                      EaseCase{Ease::OutQuad, 0, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0, 0.25f, 0.4375f},
                      // (t - 1)^3 + 1
                      EaseCase{Ease::OutCubic, 0, 0.5f, 0.875f},
                      // u = t - 1: u^2 ((s + 1) u + s) + 1
                      EaseCase{Ease::OutBack, 1.70158f, 0.5f, 1.0876975f},
                      EaseCase{Ease::OutBack, 1, 0.75f, 1.03125f}, EaseCase{Ease::OutBack, 1, 0.5f, 1.0f},
                      // t^2 ((s + 1) t - s)
                      EaseCase{Ease::InBack, 1.70158f, 0.5f, -0.0876975f},
                      EaseCase{Ease::InBack, 1, 0.25f, -0.03125f}, EaseCase{Ease::InBack, 1, 0.5f, 0.0f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutQuad, Ease::OutCubic, Ease::OutBack, Ease::InBack})
        for (float s : {0.0f, 1.0f, 1.70158f, 3.0f}) {
            EXPECT_EQ(Evaluate(e, 0, s), 0.0f) << static_cast<int>(e) << " overshoot " << s;
            EXPECT_EQ(Evaluate(e, 1, s), 1.0f) << static_cast<int>(e) << " overshoot " << s;
            EXPECT_EQ(Evaluate(e, -0.5f, s), 0.0f);
            EXPECT_EQ(Evaluate(e, 1.5f, s), 1.0f);
        }
}

// The overshoot parameter sets how far the Back curves swing past their ends: about 10 % for the
// classic 1.70158, less for smaller values, none at 0 (where OutBack is OutCubic).
TEST(Ease, BackOvershootGrowsWithItsParameter) {
    auto extremes = [](float s) {
        float high = 0, low = 0;
        for (int i = 0; i <= 10000; ++i) {
            float t = i / 10000.0f;
            high = std::max(high, Evaluate(Ease::OutBack, t, s));
            low = std::min(low, Evaluate(Ease::InBack, t, s));
        }
        return std::pair{high, low};
    };
    auto [high17, low17] = extremes(1.70158f);
    EXPECT_NEAR(high17, 1.1f, 1e-3f);
    EXPECT_NEAR(low17, -0.1f, 1e-3f);
    auto [high1, low1] = extremes(1.0f);
    // s = 1: the peak of u^2 (2u + 1) + 1 is at u = -1/3, 1 + 1/27.
    EXPECT_NEAR(high1, 1.0f + 1.0f / 27.0f, 1e-4f);
    EXPECT_NEAR(low1, -1.0f / 27.0f, 1e-4f);
    auto [high0, low0] = extremes(0.0f);
    EXPECT_FLOAT_EQ(high0, 1.0f);
    EXPECT_FLOAT_EQ(low0, 0.0f);
    for (float t : {0.1f, 0.4f, 0.8f})
        EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, t, 0), Evaluate(Ease::OutCubic, t));
}

}  // namespace
