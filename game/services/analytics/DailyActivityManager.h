#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DeviceClock.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

/// Once per launch, one frame after its first frame: tells whether this is the day's first session and
/// how many consecutive earlier days the player came back, raises DailyActivityDetected, and stores the
/// session in the preference store.
class DailyActivityManager : public engine::Component {
public:
    static constexpr const char* LastSessionKey = "LastSession";
    static constexpr const char* ConsecutiveDaysCountKey = "ConsecutiveDaysCount";

    void Start() override;

    struct Activity {
        bool isFirstDailySession;
        int consecutiveDaysCount;
    };
    /// The rule: same date, unchanged and not first; the next date, first and one more; anything else
    /// (a gap, a clock set back), first and 0.
    static Activity Detect(const engine::DateTime& lastSession, int count, const engine::DateTime& now);
    /// "MM/dd/yyyy HH:mm:ss", culture-independent.
    static std::string FormatSession(const engine::DateTime& time);
    /// Reads that form; nothing for any other text or an impossible date.
    static std::optional<engine::DateTime> ParseSession(std::string_view text);
    /// The stored session when there is none (or it does not read): 01/01/0001 00:00:00.
    static engine::DateTime EarliestSession() { return {1, 1, 1, 0, 0, 0}; }

private:
    engine::Routine DetectNextFrame();
    void DetectDailyActivity();
};
