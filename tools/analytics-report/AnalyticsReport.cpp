/*
 * Condenses a list of analytics events into counts per level, ad source and unlock type plus
 * revive and streak figures, and renders them as text tables or an SVG chart. Of fills a fresh
 * report in one pass over the events, in the order given; Table and FunnelSvg only read a finished
 * report, so they can be called in either order. Parameters are read leniently: a missing text
 * becomes an empty string, while a level or streak event whose number is missing or malformed adds
 * only to the event total.
 */
#include "tools/analytics-report/AnalyticsReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace tools {

namespace {

using sdk::analytics::EventRecord;

// A parameter that is absent and one that is present without a value both come back as the empty
// string, so callers cannot tell them apart.
std::string Text(const EventRecord& e, const std::string& name) {
    auto it = e.parameters.find(name);
    return it != e.parameters.end() && it->second ? *it->second : std::string();
}

// The whole text has to be one int: "12" passes, while "", "+12", "12a" and values beyond the int
// range fail. After "12a" out already holds 12, so it may be used only when the result is true.
bool Number(const EventRecord& e, const std::string& name, int& out) {
    std::string text = Text(e, name);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Right-aligns by padding on the left. Longer text is kept whole, so a wide number widens its row
// instead of losing digits.
std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Row(const std::vector<std::string>& cells, size_t first = 18, size_t rest = 11) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::string c = cells[i];
        // The first cell is left-aligned and the others right-aligned. With the default widths
        // "level index" (11 characters) gets 7 spaces, and a name of 18 or more still gets one,
        // which keeps it apart from the next column.
        line += i == 0 ? c + std::string(c.size() < first ? first - c.size() : 1, ' ') : Pad(c, rest);
    }
    return line + "\n";
}

// Each character is replaced in a single pass, so the ampersand of an inserted entity is not
// escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// These serve as both the column headings and the lookup keys in Table, so they must match the
// AdResult texts of the events. Of counts other results too, but Table has no column for them.
constexpr const char* kAdResults[] = {"Watched", "Skipped", "NotReady", "NoConnection"};

}  // namespace

AnalyticsReport AnalyticsReport::Of(const std::vector<EventRecord>& events) {
    AnalyticsReport r;
    r.events = static_cast<int>(events.size());
    for (const EventRecord& e : events) {
        int index = 0;
        // Number runs only when the event name matches, and it fills index for the branch body.
        if (e.event == "LevelStarted" && Number(e, "LevelIndex", index)) {
            ++r.levels[index].started;
        } else if (e.event == "LevelFinished" && Number(e, "LevelIndex", index)) {
            std::string result = Text(e, "LevelResult");
            // The lookup creates the level at its first mention, so a level whose start is not
            // among the events still gets a row.
            Level& level = r.levels[index];
            if (result == "Completed") ++level.completed;
            if (result == "Failed") ++level.failed;
            if (result == "Exited") ++level.exited;
        } else if (e.event == "AdLureShown") {
            // Ad events without a SourceId gather under the empty key, which Table prints as
            // "(none)".
            ++r.ads[Text(e, "SourceId")].lureShown;
        } else if (e.event == "AdRequested") {
            ++r.ads[Text(e, "SourceId")].requested;
        } else if (e.event == "AdFinished") {
            ++r.ads[Text(e, "SourceId")].results[Text(e, "AdResult")];
        } else if (e.event == "ReviveUsed") {
            ++r.revivesUsed;
        } else if (e.event == "ReviveDeclined") {
            ++r.revivesDeclined;
        } else if (e.event == "CollectibleUnlocked") {
            ++r.unlocksByType[Text(e, "CollectibleType")];
            r.unlockedIds.push_back(Text(e, "CollectibleId"));
        } else if (e.event == "DailyActivityDetected" && Number(e, "ConsecutiveDaysCount", index)) {
            if (Text(e, "IsFirstDailySession") == "true") ++r.daysPlayed;
            // A count of 4 gives a streak of 5. The last such event in the list decides the
            // current streak, so the events must arrive in time order; the longest streak keeps
            // the maximum seen.
            r.currentStreak = index + 1;  // the count leaves today out
            r.longestStreak = std::max(r.longestStreak, r.currentStreak);
        }
    }
    return r;
}

std::string AnalyticsReport::Table() const {
    std::ostringstream out;
    out << events << " events\n\nLevels\n";
    out << Row({"level index", "started", "completed", "failed", "exited", "win rate"});
    for (const auto& [index, l] : levels) {
        // Exits are left out, so the win rate compares completions with failures only.
        int finished = l.completed + l.failed;
        char rate[16] = "-";
        // The dash stays when nothing was finished, which also avoids dividing by zero. Adding
        // half the divisor rounds to the nearest percent: 2 completed and 1 failed give (200 + 1)
        // / 3 = 67.
        if (finished > 0)
            std::snprintf(rate, sizeof rate, "%d%%", (l.completed * 100 + finished / 2) / finished);
        out << Row({std::to_string(index), std::to_string(l.started), std::to_string(l.completed),
                    std::to_string(l.failed), std::to_string(l.exited), rate});
    }
    out << "\nAds\n";
    std::vector<std::string> header{"source id", "offered", "requested"};
    for (const char* result : kAdResults) header.push_back(result);
    // Columns of 13 leave a space before "NoConnection", which has 12 characters and would overrun
    // the default 11.
    out << Row(header, 18, 13);
    for (const auto& [source, a] : ads) {
        std::vector<std::string> cells{source.empty() ? "(none)" : source, std::to_string(a.lureShown),
                                       std::to_string(a.requested)};
        for (const char* result : kAdResults) {
            // Results that never occurred have no entry in the map and print as 0.
            auto it = a.results.find(result);
            cells.push_back(std::to_string(it == a.results.end() ? 0 : it->second));
        }
        out << Row(cells, 18, 13);
    }
    out << "\nRevives\n"
        << Row({"used", std::to_string(revivesUsed)}) << Row({"declined", std::to_string(revivesDeclined)});
    out << "\nUnlocks\n";
    for (const auto& [type, count] : unlocksByType) out << Row({type, std::to_string(count)});
    if (!unlockedIds.empty()) {
        out << "in order:";
        for (const auto& id : unlockedIds) out << ' ' << id;
        out << "\n";
    }
    out << "\nDaily streak\n"
        << Row({"days played", std::to_string(daysPlayed)})
        << Row({"current streak", std::to_string(currentStreak)})
        << Row({"longest streak", std::to_string(longestStreak)});
    return out.str();
}

std::string AnalyticsReport::FunnelSvg() const {
    const int barWidth = 18, gap = 16, left = 60, top = 50, height = 240;
    // A group is 3 * 18 + 16 = 70 pixels wide, so four levels make an image of 60 + 280 + 20 =
    // 360. Room for one group is kept even when there are no levels.
    const int groupWidth = 3 * barWidth + gap;
    const int width = left + std::max<int>(1, static_cast<int>(levels.size())) * groupWidth + 20;
    // One scale serves all three series, so bars compare across levels. Starting at 1 keeps the
    // division below defined when every count is zero.
    int most = 1;
    for (const auto& [index, l] : levels) most = std::max({most, l.started, l.completed, l.failed});
    const char* colours[] = {"#4a90d9", "#5cb85c", "#d9534f"};
    const char* names[] = {"started", "completed", "failed"};
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << top + height + 50 << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << left << "\" y=\"20\" font-size=\"14\">Level funnel</text>\n";
    for (int i = 0; i < 3; ++i)
        svg << "<rect x=\"" << left + 110 + i * 90 << "\" y=\"10\" width=\"10\" height=\"10\" fill=\""
            << colours[i] << "\"/><text x=\"" << left + 124 + i * 90 << "\" y=\"19\">" << names[i]
            << "</text>\n";
    svg << "<line x1=\"" << left << "\" y1=\"" << top + height << "\" x2=\"" << width - 10 << "\" y2=\""
        << top + height << "\" stroke=\"black\"/>\n";
    svg << "<text x=\"" << left - 8 << "\" y=\"" << top + 4 << "\" text-anchor=\"end\">" << most
        << "</text>\n";
    svg << "<text x=\"" << left - 8 << "\" y=\"" << top + height << "\" text-anchor=\"end\">0</text>\n";
    // Half the gap goes before the first group, so each group sits centred in its 70 pixels.
    int x = left + gap / 2;
    for (const auto& [index, l] : levels) {
        const int values[] = {l.started, l.completed, l.failed};
        for (int i = 0; i < 3; ++i) {
            // Multiplying first keeps the precision of integer division: 3 out of 8 gives 720 / 8
            // = 90, where 3 / 8 would be 0. SVG's y axis points down, so that bar starts at 50 +
            // 240 - 90 = 200 to stand on the base line.
            int h = values[i] * height / most;
            svg << "<rect x=\"" << x + i * barWidth << "\" y=\"" << top + height - h << "\" width=\""
                << barWidth - 2 << "\" height=\"" << h << "\" fill=\"" << colours[i] << "\"><title>level "
                << index << " " << names[i] << ": " << values[i] << "</title></rect>\n";
        }
        svg << "<text x=\"" << x + 3 * barWidth / 2 << "\" y=\"" << top + height + 16
            << "\" text-anchor=\"middle\">" << Escape(std::to_string(index)) << "</text>\n";
        x += groupWidth;
    }
    svg << "<text x=\"" << left << "\" y=\"" << top + height + 40 << "\">level index</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace tools
