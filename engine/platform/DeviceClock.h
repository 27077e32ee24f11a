#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of day, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;

    /// "yyyy-MM-ddTHH:mm:ss".
    std::string ToString() const;
    /// Reads the ToString form; nothing for any other text or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Days since 1970-01-01 of the date part (negative before it); differences count calendar days.
    int64_t DayNumber() const;
    /// Seconds since 1970-01-01T00:00:00 of this local time, as if it were UTC.
    int64_t SecondsSinceEpoch() const;
    static DateTime FromSecondsSinceEpoch(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const {
        return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
    }
    auto operator<=>(const DateTime&) const = default;
};

/// The device's local date and time. Tests set a fixed time instead of the wall clock.
class DeviceClock {
public:
    static DateTime Now();
    /// Fixes Now(); nothing returns to the wall clock.
    static void SetNow(std::optional<DateTime> now);
};

}  // namespace engine
