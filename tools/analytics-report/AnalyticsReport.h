#pragma once
#include <map>
#include <string>
#include <vector>

#include "sdk/analytics/EventRecord.h"

namespace tools {

/// What a studio asks of the analytics events first.
struct AnalyticsReport {
    struct Level {
        int started = 0, completed = 0, failed = 0, exited = 0;
    };
    struct AdSource {
        int lureShown = 0, requested = 0;
        std::map<std::string, int> results;  // AdResult name -> count
    };
    std::map<int, Level> levels;          // by level index
    std::map<std::string, AdSource> ads;  // by source id
    int revivesUsed = 0, revivesDeclined = 0;
    std::map<std::string, int> unlocksByType;
    std::vector<std::string> unlockedIds;  // in order
    int daysPlayed = 0;                    // first sessions of a day
    int currentStreak = 0;                 // consecutive days, today included, at the last detection
    int longestStreak = 0;
    int events = 0;

    static AnalyticsReport Of(const std::vector<sdk::analytics::EventRecord>& events);
    /// The report as fixed-width text tables.
    std::string Table() const;
    /// Started, completed and failed per level index as a grouped bar chart.
    std::string FunnelSvg() const;
};

}  // namespace tools
