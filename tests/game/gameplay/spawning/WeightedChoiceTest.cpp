#include "game/gameplay/spawning/WeightedChoice.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

struct PickCase {
    std::vector<float> weights;
    float draw;
    int expected;
};

TEST(WeightedChoice, DrawsLandOnTheEntryWhoseShareTheyFallIn) {
    const std::vector<PickCase> cases = {
        {{1, 3, 0}, 0.0f, 0},
        {{1, 3, 0}, 0.5f, 0},
        {{1, 3, 0}, 1.0f, 0},  // on the boundary: the earlier entry
        {{1, 3, 0}, 1.01f, 1},
        {{1, 3, 0}, 4.0f, 1},  // the full total: the last entry with weight, zeros behind it skipped
        {{0, 0, 0}, 0.0f, 0},  // nothing weighs anything: the first entry
        {{0, 2}, 0.0f, 0},     // a draw of exactly 0 already lies on the first boundary
        {{0, 2}, 0.3f, 1},
        {{2, 2}, 4.0000005f, 1},  // rounding just beyond the total still lands
        {{}, 0.0f, -1},
        {{1}, 1.5f, -1},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " over " << c.weights.size() << " entries");
        EXPECT_EQ(WeightedChoice::Pick(c.weights, c.draw), c.expected);
    }
}

TEST(WeightedChoice, EntriesAreChosenInProportionToTheirWeights) {
    engine::Random::Seed(2024);
    const std::vector<float> weights = {1, 3, 0};
    int counts[3] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
        ++counts[WeightedChoice::Pick(weights, engine::Random::Range(0.0f, WeightedChoice::Total(weights)))];
    EXPECT_NEAR(counts[0] / float(draws), 0.25f, 0.015f);
    EXPECT_NEAR(counts[1] / float(draws), 0.75f, 0.015f);
    EXPECT_EQ(counts[2], 0);
}

}  // namespace
