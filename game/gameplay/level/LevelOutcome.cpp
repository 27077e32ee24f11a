/*
 * Collects the saved index and last published score before raising LevelFinished, because a
 * listener may advance that index on a completed level.
 */
#include "game/gameplay/level/LevelOutcome.h"

#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace LevelOutcome {

void Finish(LevelResult result) {
    int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
    auto score = ScoreAdded::Last();
    LevelFinished(levelIndex, result, score ? score->TotalScore : 0).Invoke();
}

}  // namespace LevelOutcome
