/*
 * Tests the daily streak in two layers. Detect and the session text functions are first called
 * directly with fixed dates, without a scene. Then whole launches are played through the manager:
 * the device clock is set, a manager is made and runs its first frames, and it is destroyed again.
 * Between launches the state survives in Prefs, which is how one launch affects the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "game/foundation/events/AnalyticsEvents.h"
#include "game/foundation/save/Prefs.h"
#include "game/services/analytics/DailyActivityManager.h"
#include "tests/game/services/analytics/AnalyticsWorld.h"

namespace {

using engine::DateTime;
using Manager = DailyActivityManager;

TEST(DailyActivityRuleTest, SameDayNextDayGapAndAClockSetBack) {
    const DateTime today{2026, 3, 1, 9, 30, 0};
    // Calendar days count, not hours. From 28 February 23:59:59 to 1 March 9:30 is under ten
    // hours, yet it is the next day and 4 becomes 5. A gap or a stored date in the future gives 0,
    // not 1, so the second day of a streak has count 1.
    struct Case {
        const char* what;
        DateTime last;
        int count;
        bool first;
        int expected;
    } cases[] = {
        {"same day, earlier", {2026, 3, 1, 0, 0, 0}, 4, false, 4},
        {"same day, later (clock moved back within the day)", {2026, 3, 1, 23, 59, 59}, 4, false, 4},
        {"next day, across a month end", {2026, 2, 28, 23, 59, 59}, 4, true, 5},
        {"next day, first of a streak", {2026, 2, 28, 0, 0, 0}, 0, true, 1},
        {"a day skipped", {2026, 2, 27, 12, 0, 0}, 4, true, 0},
        {"a year ago on the same date", {2025, 3, 1, 9, 30, 0}, 4, true, 0},
        {"clock set back (the stored session is in the future)", {2026, 3, 2, 8, 0, 0}, 4, true, 0},
        {"first run (the earliest session)", Manager::EarliestSession(), 0, true, 0},
    };
    for (const Case& c : cases) {
        Manager::Activity a = Manager::Detect(c.last, c.count, today);
        EXPECT_EQ(a.isFirstDailySession, c.first) << c.what;
        EXPECT_EQ(a.consecutiveDaysCount, c.expected) << c.what;
    }
    // Only three hours pass, but day, month and year all change; it is still the next day, so 2
    // becomes 3.
    Manager::Activity newYear = Manager::Detect({2025, 12, 31, 22, 0, 0}, 2, {2026, 1, 1, 1, 0, 0});
    EXPECT_TRUE(newYear.isFirstDailySession);
    EXPECT_EQ(newYear.consecutiveDaysCount, 3);
}

TEST(DailyActivityRuleTest, SessionsAreWrittenAndReadInTheCultureIndependentForm) {
    EXPECT_EQ(Manager::FormatSession(Manager::EarliestSession()), "01/01/0001 00:00:00");
    EXPECT_EQ(Manager::FormatSession({2026, 12, 5, 7, 8, 9}), "12/05/2026 07:08:09");
    EXPECT_EQ(Manager::ParseSession("12/05/2026 07:08:09"), (DateTime{2026, 12, 5, 7, 8, 9}));
    EXPECT_EQ(Manager::ParseSession("01/01/0001 00:00:00"), Manager::EarliestSession());
    // 2024 is a leap year, so this date exists, while 30 February in the list below does not.
    EXPECT_EQ(Manager::ParseSession("02/29/2024 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
    // Parsing is strict about shape and range. A one-digit hour, a trailing space, month 13, hour
    // 24 and year 0 are all refused, not corrected or rolled over.
    for (const char* bad :
         {"", "2026-12-05T07:08:09", "12/05/2026 7:08:09", "02/30/2026 00:00:00", "13/01/2026 00:00:00",
          "12/05/2026 24:00:00", "12/05/0000 00:00:00", "12/05/2026 07:08:09 ", "ab/cd/efgh ij:kl:mn"})
        EXPECT_FALSE(Manager::ParseSession(bad)) << bad;
}

class DailyActivityManagerTest : public test::AnalyticsWorld {
protected:
    void SetUp() override {
        AnalyticsWorld::SetUp();
        DailyActivityDetected::AddListener(
            EventHandler<DailyActivityDetected>::Bind(this, [this](const DailyActivityDetected& e) {
                detected.push_back({e.IsFirstDailySession, e.ConsecutiveDaysCount});
            }));
    }
    void TearDown() override {
        // The handler needs no function here, since removal goes by its owner.
        DailyActivityDetected::RemoveListener(EventHandler<DailyActivityDetected>::Bind(this, nullptr));
        AnalyticsWorld::TearDown();
    }
    /// One launch at `now`: the manager is made and its first frames run.
    void Launch(const DateTime& now) {
        engine::DeviceClock::SetNow(now);
        auto& o = GetScene().CreateObject("Daily");
        o.AddComponent<Manager>();
        // The manager must not report while it is being added, so at this point there is still one
        // entry for each earlier launch. The same check catches a manager that reported twice in
        // the launch before.
        EXPECT_EQ(detected.size(), launches) << "detected before its first frame";
        Step(2);
        ++launches;
        // The object goes, but the stored session and count remain for the next launch.
        GetScene().DestroyImmediate(o);
    }
    std::vector<std::pair<bool, int>> detected;
    size_t launches = 0;
};

TEST_F(DailyActivityManagerTest, LaunchesOverSeveralDaysCountTheStreakAndStoreTheSession) {
    // The count runs 0, 0, 1, 2, 0, 0: it holds within 1 May, grows on the 2nd and 3rd, and falls
    // to 0 after the missed 4th.
    Launch({2026, 5, 1, 10, 0, 0});  // first run
    EXPECT_EQ(Prefs::GetString(Manager::LastSessionKey, ""), "05/01/2026 10:00:00");
    Launch({2026, 5, 1, 18, 0, 0});
    Launch({2026, 5, 2, 8, 0, 0});
    Launch({2026, 5, 3, 8, 0, 0});
    Launch({2026, 5, 5, 8, 0, 0});  // a day skipped
    // The stored session, 5 May, now lies in the future. The streak restarts and the earlier date
    // overwrites the later one, so counting can go on from the 4th.
    Launch({2026, 5, 4, 8, 0, 0});  // the clock set back
    EXPECT_EQ(detected, (std::vector<std::pair<bool, int>>{
                            {true, 0}, {false, 0}, {true, 1}, {true, 2}, {true, 0}, {true, 0}}));
    // The fallback -1 differs from the expected 0, so a count that was not stored would fail here.
    EXPECT_EQ(Prefs::GetInt(Manager::ConsecutiveDaysCountKey, -1), 0);
    EXPECT_EQ(Prefs::GetString(Manager::LastSessionKey, ""), "05/04/2026 08:00:00");
}

TEST_F(DailyActivityManagerTest, AStoredSessionThatDoesNotReadCountsAsNone) {
    Prefs::SetString(Manager::LastSessionKey, "yesterday");
    // The old count must not survive an unreadable session: the launch is treated as a first run,
    // giving true and 0 instead of 7 or 6.
    Prefs::SetInt(Manager::ConsecutiveDaysCountKey, 6);
    Launch({2026, 5, 1, 10, 0, 0});
    EXPECT_EQ(detected, (std::vector<std::pair<bool, int>>{{true, 0}}));
    EXPECT_EQ(Prefs::GetString(Manager::LastSessionKey, ""), "05/01/2026 10:00:00");
}

}  // namespace
