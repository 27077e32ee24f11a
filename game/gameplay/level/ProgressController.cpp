/*
 * Turns enemy hits into steps of +1 or -1 on a total held between 0 and the level's requirement.
 * Each step is raised as LevelProgressAdded, which WinCondition compares with the requirement.
 */
#include "game/gameplay/level/ProgressController.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/player/Cleanable.h"

void ProgressController::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &ProgressController::OnLevelStarted);
    subscriptions_.Subscribe<EnemyGotHit>(this, &ProgressController::OnEnemyGotHit);
    subscriptions_.Subscribe<ScreenClearSplats>(this, &ProgressController::OnScreenClearSplats);
}

void ProgressController::OnLevelStarted(const LevelStarted& e) {
    _totalProgress = 0;
    _requiredProgress = e.RequiredProgress;
}

void ProgressController::OnEnemyGotHit(const EnemyGotHit& e) {
    // A hit without a collision or a hitting object counts as progress; only an object with a
    // Cleanable takes a step back.
    const engine::SceneObject* hitter = e.Collision ? e.Collision->sceneObject.Get() : nullptr;
    if (hitter && hitter->GetComponent<Cleanable>())
        RemoveProgress();
    else
        AddProgress();
}

// Clearing the screen leaves the progress as it is.
void ProgressController::OnScreenClearSplats(const ScreenClearSplats&) {}

void ProgressController::AddProgress() {
    ChangeProgress(+1);
}
void ProgressController::RemoveProgress() {
    ChangeProgress(-1);
}

// Published on every hit, also when the clamp left the total unchanged.
void ProgressController::ChangeProgress(int change) {
    // At 0 of 5, a cleaning hit publishes change -1 with total 0; at 5 of 5, another hit publishes
    // +1 with total 5.
    _totalProgress = engine::Mathf::Clamp(_totalProgress + change, 0, _requiredProgress);
    LevelProgressAdded(change, _totalProgress, _requiredProgress).Invoke();
}
