/*
 * Answers LevelFinished in place of the summary and revive screens. A completed level moves the
 * saved index on immediately, for example from 4 to 5, while the event that ends the wait follows
 * after `_delay`. Other results than completed or failed do nothing.
 */
#include "game/ui/screens/LevelEndStandIn.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"

void LevelEndStandIn::Awake() {
    subscriptions_.Subscribe<LevelFinished>(this, &LevelEndStandIn::OnLevelFinished);
}

void LevelEndStandIn::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult == LevelResult::Completed) {
        auto index = GameState::Default().Get<LevelIndexSavable>();
        index->SetValue(SavedValues::SaturatingAdd(index->Value(), 1));  // the saved index never wraps
        Invoke("Summary", _delay, [] { LevelSummaryFinished().Invoke(); });
    } else if (e.LevelResult == LevelResult::Failed) {
        Invoke("Revive", _delay, [] { ReviveDeclined().Invoke(); });
    }
}
