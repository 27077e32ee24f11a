#pragma once
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

namespace app {

/// Logs the moments of play at information level, so a log tells the story of a run: a level started,
/// progress, won, lost or left, a revive, and every ad's result. Levels are shown one-based, as the
/// player sees them.
class MilestoneLog {
public:
    MilestoneLog();
    MilestoneLog(const MilestoneLog&) = delete;
    MilestoneLog& operator=(const MilestoneLog&) = delete;

    /// The process's resident memory in MiB (0 where the system does not tell).
    static double ResidentMiB();

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelProgressAdded(const LevelProgressAdded& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnReviveUsed(const ReviveUsed& e);
    void OnAdFinished(const AdFinished& e);

    EventSubscriptions subscriptions_;
};

}  // namespace app
