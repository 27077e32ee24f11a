/*
 * Turns game events into information lines on the engine's log. The constructor subscribes one
 * handler per event type, and from then on each handler formats its event independently, with no
 * state carried from one to the next. The line for a finished level also samples the process's
 * memory, so growth over a long run can be read from the log.
 */
#include "app/MilestoneLog.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace app {

namespace {
template <class E>
const char* NameOf(E value) {
    // A linear search through the enum's name table; a value that is not listed there prints as
    // "?".
    for (const auto& entry : engine::EnumNames<E>::entries)
        if (entry.value == value) return entry.name;
    return "?";
}
}  // namespace

double MilestoneLog::ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    // The first two numbers in statm are total and resident size, both in pages, so the first is
    // read only to reach the second.
    if (!(statm >> pages >> resident)) return 0;
    // With 4096-byte pages, 25600 resident pages give 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

MilestoneLog::MilestoneLog() {
    subscriptions_.Subscribe<LevelStarted>(this, &MilestoneLog::OnLevelStarted);
    subscriptions_.Subscribe<LevelProgressAdded>(this, &MilestoneLog::OnLevelProgressAdded);
    subscriptions_.Subscribe<LevelFinished>(this, &MilestoneLog::OnLevelFinished);
    subscriptions_.Subscribe<ReviveUsed>(this, &MilestoneLog::OnReviveUsed);
    subscriptions_.Subscribe<AdFinished>(this, &MilestoneLog::OnAdFinished);
}

void MilestoneLog::OnLevelStarted(const LevelStarted& e) {
    engine::Log::Info(
        engine::Format("Level started: level {0}, {1} hits to win", e.DisplayIndex(), e.RequiredProgress));
}

void MilestoneLog::OnLevelProgressAdded(const LevelProgressAdded& e) {
    engine::Log::Info(engine::Format("Level progress: {0} of {1}", e.TotalProgress, e.RequiredProgress));
}

void MilestoneLog::OnLevelFinished(const LevelFinished& e) {
    // Every result other than Completed or Failed is reported as "left".
    const char* outcome = e.LevelResult == LevelResult::Completed ? "won"
                          : e.LevelResult == LevelResult::Failed  ? "lost"
                                                                  : "left";
    engine::Log::Info(engine::Format("Level {0}: level {1}, score {2} (resident memory {3:F1} MiB)", outcome,
                                     e.DisplayIndex(), e.TotalScore, ResidentMiB()));
}

void MilestoneLog::OnReviveUsed(const ReviveUsed&) {
    engine::Log::Info("Revive used: the level goes on");
}

void MilestoneLog::OnAdFinished(const AdFinished& e) {
    engine::Log::Info(
        engine::Format("Ad finished: {0} ad for {1}, {2}", NameOf(e.AdType), e.SourceId, NameOf(e.AdResult)));
}

}  // namespace app
