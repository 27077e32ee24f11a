#pragma once
#include "game/foundation/events/EventEnums.h"

/// How the win and lose rules end a level.
namespace LevelOutcome {

/// Raises LevelFinished for the saved level index with the level's total score (0 before any score).
void Finish(LevelResult result);

}  // namespace LevelOutcome
