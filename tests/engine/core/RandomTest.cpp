/*
 * Checks the ranges and repeatability of the random generator. Its state is static and shared, so
 * each test seeds it first and does not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {
using engine::Random;

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    seen.clear();
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 0));
    EXPECT_EQ(seen, (std::set<int>{-2, -1}));
}

// The first argument stays included and the second excluded even when reversed, so Range(3, 0)
// yields 1 to 3 and never 0.
TEST(Random, IntegerRangeOfOneValueOrReversed) {
    Random::Seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 0));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::Seed(11);
    float low = 10, high = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // About 10 of the 20000 draws should land within 0.001 of each end, since that is 1/2000 of
    // the span.
    EXPECT_LT(low, -0.999f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    float reversed = Random::Range(4.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 4.0f);
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
    // Mixes float and integer draws so that both overloads must follow the seed.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) out.push_back(Random::Range(0.0f, 100.0f) + Random::Range(0, 1000));
        return out;
    };
    Random::Seed(42);
    auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}

}  // namespace
