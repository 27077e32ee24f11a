#include "game/gameplay/level/WinCondition.h"

#include "game/gameplay/level/LevelOutcome.h"

void WinCondition::Awake() {
    subscriptions_.Subscribe<LevelProgressAdded>(this, &WinCondition::OnLevelProgressAdded);
}

// Every hit at full progress finishes the level again while it is still in the scene.
void WinCondition::OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) LevelOutcome::Finish(LevelResult::Completed);
}
