/*
 * Feeds one fixed list of analytics events through the report builder and checks both the
 * aggregated counts and their rendered forms. E stamps each event with an id, Sample assembles the
 * session, and AnalyticsReport::Of folds it into per-level, per-ad-source, revive, unlock and
 * streak figures. One test reads those fields directly; the other looks for the same figures in
 * the text table and the SVG chart, so changing Sample means changing expectations in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/analytics-report/AnalyticsReport.h"

namespace {

using sdk::analytics::EventParameters;
using sdk::analytics::EventRecord;
using tools::AnalyticsReport;

// The static counter gives each event its own id, also across repeated calls of Sample; the
// timestamp is the same for all, so no expectation here can depend on time.
EventRecord E(const std::string& event, EventParameters parameters) {
    static int n = 0;
    return {"id-" + std::to_string(++n), "2026-12-25T10:00:00", event, std::move(parameters)};
}

// Besides ordinary events the list holds edge cases: a LevelIndex that is not a number, a SourceId
// with no value, and a second session on the same streak day (IsFirstDailySession false).
std::vector<EventRecord> Sample() {
    return {
        E("DailyActivityDetected", {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "0"}}),
        E("LevelStarted", {{"LevelIndex", "0"}}),
        E("LevelFinished", {{"LevelIndex", "0"}, {"LevelResult", "Failed"}, {"TotalScore", "10"}}),
        E("AdLureShown", {{"SourceId", "Revive"}}),
        E("AdRequested", {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}),
        E("AdFinished", {{"AdType", "Rewarded"}, {"AdResult", "Watched"}, {"SourceId", "Revive"}}),
        E("ReviveUsed", {}),
        E("LevelFinished", {{"LevelIndex", "0"}, {"LevelResult", "Completed"}, {"TotalScore", "40"}}),
        E("LevelStarted", {{"LevelIndex", "1"}}),
        E("LevelFinished", {{"LevelIndex", "1"}, {"LevelResult", "Exited"}, {"TotalScore", "0"}}),
        E("AdRequested", {{"AdType", "Interstitial"}, {"SourceId", "LevelTransition"}}),
        E("AdFinished",
          {{"AdType", "Interstitial"}, {"AdResult", "NoConnection"}, {"SourceId", "LevelTransition"}}),
        E("ReviveDeclined", {}),
        E("CollectibleUnlocked", {{"CollectibleId", "Crown"}, {"CollectibleType", "Currency"}}),
        E("DailyActivityDetected", {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "1"}}),
        E("DailyActivityDetected", {{"IsFirstDailySession", "false"}, {"ConsecutiveDaysCount", "1"}}),
        E("LevelStarted", {{"LevelIndex", "not a number"}}),
        E("AdLureShown", {{"SourceId", std::nullopt}}),
    };
}

TEST(AnalyticsReportTest, CountsLevelsAdsRevivesUnlocksAndTheStreak) {
    AnalyticsReport r = AnalyticsReport::Of(Sample());
    // Asserted, not expected, because the lines below index levels[0] and levels[1].
    ASSERT_EQ(r.levels.size(), 2u) << "an index that is not a number is left out";
    EXPECT_EQ(r.levels[0].started, 1);
    EXPECT_EQ(r.levels[0].completed, 1);
    EXPECT_EQ(r.levels[0].failed, 1);
    EXPECT_EQ(r.levels[1].exited, 1);
    EXPECT_EQ(r.ads["Revive"].lureShown, 1);
    EXPECT_EQ(r.ads["Revive"].requested, 1);
    EXPECT_EQ(r.ads["Revive"].results["Watched"], 1);
    EXPECT_EQ(r.ads["LevelTransition"].results["NoConnection"], 1);
    // The AdLureShown event whose SourceId is nullopt is still counted, under the empty source
    // name.
    EXPECT_EQ(r.ads[""].lureShown, 1);
    EXPECT_EQ(r.revivesUsed, 1);
    EXPECT_EQ(r.revivesDeclined, 1);
    EXPECT_EQ(r.unlocksByType["Currency"], 1);
    EXPECT_EQ(r.unlockedIds, std::vector<std::string>{"Crown"});
    // Two first sessions of a day (counts 0 and 1) make 2 days; the repeated session adds none.
    // ConsecutiveDaysCount starts at 0, so a count of 1 means a streak of 2.
    EXPECT_EQ(r.daysPlayed, 2);
    EXPECT_EQ(r.currentStreak, 2);
    EXPECT_EQ(r.longestStreak, 2);
}

TEST(AnalyticsReportTest, TheTableAndTheChartShowTheCounts) {
    AnalyticsReport r = AnalyticsReport::Of(Sample());
    std::string table = r.Table();
    // The spacing is part of the expectation. Level 0 has 1 started, 1 completed, 1 failed and 0
    // exited; 50% is 1 completion out of 2 finishes, not out of the single start.
    EXPECT_NE(table.find("0                           1          1          1          0        50%"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("LevelTransition"), std::string::npos);
    EXPECT_NE(table.find("longest streak              2"), std::string::npos) << table;
    std::string svg = r.FunnelSvg();
    // rfind with position 0 can match only at the beginning, so this checks that the chart starts
    // with the svg tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<title>level 0 completed: 1</title>"), std::string::npos);
    EXPECT_NE(svg.find("<title>level 1 started: 1</title>"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(AnalyticsReport::Of({}).FunnelSvg().find("</svg>"), std::string::npos)
        << "no events, still a chart";
}

}  // namespace
