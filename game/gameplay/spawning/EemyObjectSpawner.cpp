/*
 * Reuses the base spawner's routine but begins it on LevelStarted, as its own Start is empty. Each
 * spawned object is given to the enemy before it is announced.
 */
#include "game/gameplay/spawning/EemyObjectSpawner.h"

#include "engine/core/Log.h"
#include "game/gameplay/player/Grabbable.h"

void EemyObjectSpawner::Awake() {
    // The base Awake sets the fallback parent and the interval that the routine relies on.
    ObjectSpawner::Awake();
    subscriptions_.Subscribe<LevelStarted>(this, &EemyObjectSpawner::OnLevelStarted);
}

// Each start adds a routine next to those still running.
void EemyObjectSpawner::OnLevelStarted(const LevelStarted&) {
    StartRoutine(SpawnThrowableObjects());
}

void EemyObjectSpawner::PrepareSpawnedObject(engine::SceneObject& object) {
    if (auto* grabbable = object.GetComponent<Grabbable>()) {
        grabbable->SetOwner(Owner::Enemy);
    } else if (!warnedNotGrabbable_) {
        // Warns once per spawner, as the same template may come up at every interval.
        warnedNotGrabbable_ = true;
        engine::Log::Warning("[EemyObjectSpawner] Spawned '" + object.Name() +
                             "' has no Grabbable; the enemy cannot take it.");
    }
}
