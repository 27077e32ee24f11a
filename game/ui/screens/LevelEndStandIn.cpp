#include "game/ui/screens/LevelEndStandIn.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void LevelEndStandIn::Awake() {
    subscriptions_.Subscribe<LevelFinished>(this, &LevelEndStandIn::OnLevelFinished);
}

void LevelEndStandIn::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult == LevelResult::Completed) {
        auto index = GameState::Default().Get<LevelIndexSavable>();
        index->SetValue(index->Value() + 1);
        Invoke("Summary", _delay, [] { LevelSummaryFinished().Invoke(); });
    } else if (e.LevelResult == LevelResult::Failed) {
        Invoke("Revive", _delay, [] { ReviveDeclined().Invoke(); });
    }
}
