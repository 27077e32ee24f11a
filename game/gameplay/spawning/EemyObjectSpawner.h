#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/spawning/ObjectSpawner.h"

/// The enemy's spawner: starts one more spawning routine on every level start and hands its objects
/// to the enemy.
class EemyObjectSpawner : public ObjectSpawner {
public:
    void Awake() override;
    void Start() override {}

protected:
    void PrepareSpawnedObject(engine::SceneObject& object) override;

private:
    void OnLevelStarted(const LevelStarted& e);

    EventSubscriptions subscriptions_;
    bool warnedNotGrabbable_ = false;
};
