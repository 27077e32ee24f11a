// analytics-report [--svg FILE] [DIRECTORY ...]
// Reads the event files of each directory (the game's <data directory>/analytics when none is given),
// prints the report and, with --svg, writes the level funnel chart.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sdk/analytics/EventLog.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"
#include "tools/analytics-report/AnalyticsReport.h"

int main(int argc, char** argv) {
    std::string svgFile;
    std::vector<std::string> directories;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // When --svg is the last argument it has no file name, so it drops to the next branch and
        // ends with the usage text and exit code 2.
        if (a == "--svg" && i + 1 < argc) {
            svgFile = argv[++i];
        } else if (a == "--help" || a == "-h" || a.rfind("--", 0) == 0) {
            std::cerr << "usage: analytics-report [--svg FILE] [DIRECTORY ...]\n";
            return a == "--help" || a == "-h" ? 0 : 2;
        } else {
            directories.push_back(a);
        }
    }
    if (directories.empty())
        directories.push_back(sdk::analytics::LocalAnalyticsSdk::EventDirectory().string());
    std::vector<sdk::analytics::EventRecord> events;
    int skipped = 0;
    for (const std::string& dir : directories) {
        // A directory without event files only causes a warning; the report is still printed from
        // whatever the others hold.
        if (sdk::analytics::EventLog::Files(dir).empty())
            std::cerr << "analytics-report: no event files in " << dir << "\n";
        int bad = 0;
        // Events are joined in the order the directories were given. The unlock order and the
        // current streak in the report depend on that order.
        for (auto& e : sdk::analytics::EventLog::ReadAll(dir, &bad)) events.push_back(std::move(e));
        skipped += bad;
    }
    tools::AnalyticsReport report = tools::AnalyticsReport::Of(events);
    std::cout << report.Table();
    if (skipped) std::cout << "\n" << skipped << " unreadable lines skipped\n";
    if (!svgFile.empty()) {
        std::ofstream out(svgFile);
        out << report.FunnelSvg();
        // One test after writing also catches a file that did not open, because the stream is then
        // already in a failed state. The table has been printed by this point.
        if (!out) {
            std::cerr << "analytics-report: cannot write " << svgFile << "\n";
            return 1;
        }
    }
    return 0;
}
