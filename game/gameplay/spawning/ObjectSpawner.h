#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/foundation/data/Variables.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"

/// Brings throwables into the level: after a first delay, one object every interval, for ever. Each is
/// drawn from one of several storages by weight, then uniformly from that storage. The player's spawner
/// starts as soon as the level is in the scene.
class ObjectSpawner : public engine::Component {
public:
    void BrokenDataRules(std::vector<std::string>& out) const override;
    template <class V>
    void Describe(V& v) {
        v("_layerMask", _layerMask);
        v("_initScale", _initScale);
        v("_objectsStoragesWithChances", _objectsStoragesWithChances);
        v("_timeInterval", _timeInterval);
        v("_firstDelay", _firstDelay);
        v("_spawnPoint", _spawnPoint);
        v("_spawnedObjectParent", _spawnedObjectParent);
    }

    void Awake() override;
    void Start() override;

    /// Puts the object (not its children) on the lowest layer of the mask.
    static void SetFirstLayer(engine::SceneObject& object, engine::LayerMask mask);

protected:
    virtual engine::Routine SpawnThrowableObjects();
    /// A weighted storage, then a uniform template from it; none when nothing can be chosen.
    virtual engine::Ref<engine::Template> GetObjectToSpawn();
    /// Called on each new object before it takes its scale and parent.
    virtual void PrepareSpawnedObject(engine::SceneObject&) {}

    void SpawnObject();

    engine::LayerMask _layerMask{0};  // empty: new objects keep their templates' layers
    engine::Vector3 _initScale{1, 1, 1};
    std::vector<engine::Ref<ObjectsStorageWithChance>> _objectsStoragesWithChances;
    float _timeInterval = 1;  // seconds between spawns, read once on creation
    float _firstDelay = 0;    // seconds before the first spawn
    engine::WaitForSeconds _waitForTimeInterval{0};
    engine::Ref<Vector3Variable> _spawnPoint;             // world position, read at each spawn
    engine::Ref<engine::Transform> _spawnedObjectParent;  // the spawner itself when empty
    engine::Transform* _transform = nullptr;

private:
    bool warnedNothingToSpawn_ = false;
};
