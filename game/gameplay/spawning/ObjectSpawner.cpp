/*
 * Spawns objects at a steady interval from weighted storages. A routine started by Start or a
 * subclass waits the first delay, then repeatedly picks a storage by weight, takes a random
 * template from it and instantiates that. The new object is adjusted, placed under a parent and
 * announced with ObjectSpawned. Subclasses step in through PrepareSpawnedObject.
 */
#include "game/gameplay/spawning/ObjectSpawner.h"

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/ThrowEvents.h"
#include "game/gameplay/spawning/WeightedChoice.h"

void ObjectSpawner::Awake() {
    _transform = &GetTransform();
    // Built once and reused by each pass of the routine, so later changes to _timeInterval do not
    // reach it.
    _waitForTimeInterval = engine::WaitForSeconds(_timeInterval);
}

void ObjectSpawner::Start() {
    StartRoutine(SpawnThrowableObjects());
}

engine::Routine ObjectSpawner::SpawnThrowableObjects() {
    co_await engine::WaitForSeconds(_firstDelay);
    while (true) {
        // The first spawn comes right after the first delay, without an extra interval.
        SpawnObject();
        co_await _waitForTimeInterval;
    }
}

engine::Ref<engine::Template> ObjectSpawner::GetObjectToSpawn() {
    std::vector<float> weights;
    // A missing entry counts as weight 0 instead of being left out, so that indices in weights
    // match those in the storage list.
    for (const auto& entry : _objectsStoragesWithChances)
        weights.push_back(entry ? entry->ProbabilityDensity : 0);
    // Weights 1 and 3 give a draw between 0 and 4.
    float r = engine::Random::Range(0.0f, WeightedChoice::Total(weights));
    int chosen = WeightedChoice::Pick(weights, r);
    // A negative index means that nothing could be picked; the caller treats it like an empty
    // storage and skips the spawn.
    if (chosen < 0 || !_objectsStoragesWithChances[chosen] || !_objectsStoragesWithChances[chosen]->Storage)
        return nullptr;
    return _objectsStoragesWithChances[chosen]->Storage->GetRandomObject();
}

void ObjectSpawner::SpawnObject() {
    engine::Ref<engine::Template> chosen = GetObjectToSpawn();
    if (!chosen) {
        // Bad data must not stop the spawner: this spawn is skipped and the next one tried.
        if (!warnedNothingToSpawn_)
            engine::Log::Warning("[ObjectSpawner] No template to spawn on '" + GetSceneObject().Name() +
                                 "': the storages are empty or have no weight; spawns are skipped.");
        warnedNothingToSpawn_ = true;
        return;
    }
    engine::SceneObject* object =
        engine::Instantiate(*chosen, _spawnPoint->Value, engine::Quaternion::Identity());
    if (!object) return;
    // An empty mask keeps the layer that came with the template.
    if (_layerMask.value != 0) SetFirstLayer(*object, _layerMask);
    engine::Transform* parent = _spawnedObjectParent ? _spawnedObjectParent.Get() : _transform;
    // Runs before ObjectSpawned is raised, so listeners see the subclass's changes, such as the
    // owner.
    PrepareSpawnedObject(*object);
    // No parent yet, so this is the world scale the object keeps under its parent.
    object->GetTransform().SetLocalScale(_initScale);
    object->GetTransform().SetParent(parent, true);
    ObjectSpawned(engine::Ref<engine::SceneObject>(object)).Invoke();
}

void ObjectSpawner::SetFirstLayer(engine::SceneObject& object, engine::LayerMask mask) {
    // An object has one layer while a mask may hold several; the lowest wins, so a mask of 3 and 8
    // gives 3.
    for (int layer = 0; layer < 32; ++layer) {
        if (mask.Contains(layer)) {
            object.SetLayer(layer);
            return;
        }
    }
}

void ObjectSpawner::BrokenDataRules(std::vector<std::string>& out) const {
    float total = 0;
    // Missing entries and weights of 0 or less add nothing, so a negative weight cannot cancel out
    // a valid one.
    for (const auto& entry : _objectsStoragesWithChances)
        if (entry && entry->ProbabilityDensity > 0) total += entry->ProbabilityDensity;
    if (!(total > 0))
        out.push_back("the weights of _objectsStoragesWithChances add up to 0: spawns are skipped");
}
