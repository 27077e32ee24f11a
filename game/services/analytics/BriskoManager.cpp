/*
 * Passes level starts and finishes from the event system to the publisher's SDK, with the saved
 * level index as the level's name in both reports.
 */
#include "game/services/analytics/BriskoManager.h"

#include <string>

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "sdk/publisher/Brisko.h"

namespace {
// The saved index: on a finish it has not been advanced yet, so it is the finished level's.
std::string SavedLevelIndex() {
    // Read from the save at each report, so the text follows the stored value and is not cached
    // here.
    return std::to_string(GameState::Default().Get<LevelIndexSavable>()->Value());
}
}  // namespace

void BriskoManager::Awake() {
    subscriptions_.Subscribe<LevelStartRequested>(this, &BriskoManager::OnLevelStartRequested);
    subscriptions_.Subscribe<LevelFinished>(this, &BriskoManager::OnLevelFinished);
}

void BriskoManager::OnLevelStartRequested(const LevelStartRequested&) {
    sdk::publisher::Brisko::Instance().ReportGameStarted(SavedLevelIndex());
}

void BriskoManager::OnLevelFinished(const LevelFinished& e) {
    // Any result other than Completed or Failed stops here, so what follows can treat "not
    // completed" as failed.
    if (e.LevelResult != LevelResult::Completed && e.LevelResult != LevelResult::Failed) return;
    sdk::publisher::Brisko::Instance().ReportGameFinished(e.LevelResult == LevelResult::Completed,
                                                          e.TotalScore, SavedLevelIndex(), {});
}
