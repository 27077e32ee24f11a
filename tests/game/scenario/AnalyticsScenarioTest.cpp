/*
 * Plays the saved level without a single tap until it is lost, then reads back the kept analytics
 * records and checks their order, their parameters and the calls that reached brisko.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/game/scenario/AnalyticsDuelWorld.h"

namespace {

using sdk::analytics::EventRecord;

using AnalyticsScenarioTest = test::AnalyticsDuelWorld;

TEST_F(AnalyticsScenarioTest, ALostLevelIsKeptInDeliveryOrderWithTheGameWideParameters) {
    StartLevel();
    // The cap of 7200 frames, 120 seconds at 60 frames a second, ends the loop even if no finish
    // is ever reported; the assertion below then fails.
    for (int frame = 0; frame < 60 * 120 && record.finishes.empty(); ++frame) Step();
    ASSERT_EQ(record.finishes, (std::vector<LevelResult>{LevelResult::Failed}));
    Step(5);

    std::vector<EventRecord> kept = Kept();
    std::vector<std::string> names;
    for (const auto& e : kept) names.push_back(e.event);
    ASSERT_GE(kept.size(), 3u);
    EXPECT_EQ(kept[0].event, "DailyActivityDetected");
    EXPECT_EQ(kept[0].parameters.at("IsFirstDailySession"), "true");
    EXPECT_EQ(kept[0].parameters.at("ConsecutiveDaysCount"), "0");
    auto started = std::find(names.begin(), names.end(), "LevelStarted");
    auto finished = std::find(names.begin(), names.end(), "LevelFinished");
    ASSERT_NE(started, names.end());
    ASSERT_NE(finished, names.end());
    EXPECT_LT(started, finished);
    // names was filled from kept in order, so an offset in one indexes the other; the ASSERT_NE
    // above rules out end(), which would read past the last record.
    const EventRecord& end = kept[static_cast<size_t>(finished - names.begin())];
    EXPECT_EQ(end.parameters.at("LevelIndex"), "0");
    EXPECT_EQ(end.parameters.at("LevelResult"), "Failed");
    std::set<std::string> ids;
    for (const auto& e : kept) {
        EXPECT_TRUE(ids.insert(e.id).second) << "a repeated id " << e.id;
        EXPECT_TRUE(e.parameters.contains("Currency")) << e.event;
        EXPECT_TRUE(e.parameters.contains("LevelIndex")) << e.event;
    }
    // Comparing the whole list makes an extra, repeated or reordered call fail too.
    EXPECT_EQ(brisko->Calls(), (std::vector<sdk::SdkCall>{{"ReportGameStarted", {"0"}},
                                                          {"ReportGameFinished", {"false", "0", "0", "0"}}}));
}

}  // namespace
