/*
 * Compares the stored session date with the device clock, raises the result as an event and stores
 * the new session. Start only schedules this; a routine does the work one frame later.
 * FormatSession and ParseSession must agree on one fixed text shape, because each launch reads
 * what an earlier one wrote.
 */
#include "game/services/analytics/DailyActivityManager.h"

#include <algorithm>
#include <cstdio>

#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/save/Prefs.h"
#include "game/foundation/save/SavedValues.h"

void DailyActivityManager::Start() {
    StartRoutine(DetectNextFrame());
}

engine::Routine DailyActivityManager::DetectNextFrame() {
    co_await engine::WaitForNextFrame{};
    DetectDailyActivity();
}

void DailyActivityManager::DetectDailyActivity() {
    // A stored count below 0 is damage: it counts as none.
    int count = std::max(Prefs::GetInt(ConsecutiveDaysCountKey, 0), 0);
    // With nothing stored, the earliest date is formatted and parsed back, so a first launch takes
    // the same path and ends as first session with count 0.
    std::string stored = Prefs::GetString(LastSessionKey, FormatSession(EarliestSession()));
    // A stored session that does not read counts as none, rather than stopping the detection for good.
    engine::DateTime lastSession = ParseSession(stored).value_or(EarliestSession());
    engine::DateTime now = engine::DeviceClock::Now();
    // Runs on the old session and count, which the two writes below overwrite.
    Activity activity = Detect(lastSession, count, now);
    DailyActivityDetected(activity.isFirstDailySession, activity.consecutiveDaysCount).Invoke();
    Prefs::SetString(LastSessionKey, FormatSession(now));
    Prefs::SetInt(ConsecutiveDaysCountKey, activity.consecutiveDaysCount);
}

DailyActivityManager::Activity DailyActivityManager::Detect(const engine::DateTime& lastSession, int count,
                                                            const engine::DateTime& now) {
    // Whole day numbers are compared, not elapsed hours: 23:59 followed by 00:01 is already the
    // next day. With last 100 and count 2, today 100 gives not first and 2, today 101 gives first
    // and 3, today 103 or 99 gives first and 0.
    const int64_t last = lastSession.DayNumber(), today = now.DayNumber();
    if (last == today) return {false, count};
    if (last + 1 == today) return {true, SavedValues::SaturatingAdd(count, 1)};
    return {true, 0};
}

std::string DailyActivityManager::FormatSession(const engine::DateTime& t) {
    char text[32];
    // A four-digit year gives 19 characters, exactly the length ParseSession demands.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                  t.minute, t.second);
    return text;
}

std::optional<engine::DateTime> DailyActivityManager::ParseSession(std::string_view text) {
    constexpr std::string_view shape = "00/00/0000 00:00:00";
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A 0 in the shape stands for any digit; other characters must match exactly. The
        // arithmetic below relies on this check.
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](size_t at, size_t length) {
        int n = 0;
        for (size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    // The text puts the month first, DateTime the year: "03/09/2024 07:05:01" becomes 2024, 3, 9,
    // 7, 5, 1.
    engine::DateTime t{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    // An impossible day (02/30) comes back as another date.
    if (engine::DateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()) != t) return std::nullopt;
    return t;
}
