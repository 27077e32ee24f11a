/*
 * Enters the spawners and their storages in the engine's type registry, each under a string equal
 * to its class name. EemyObjectSpawner also passes ObjectSpawner, the type whose pointers and
 * references can refer to it.
 */
#include "game/gameplay/spawning/SpawningTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/spawning/EemyObjectSpawner.h"
#include "game/gameplay/spawning/ObjectSpawner.h"
#include "game/gameplay/spawning/ObjectsStorage.h"
#include "game/gameplay/spawning/ObjectsStorageWithChance.h"

void RegisterSpawningTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ObjectsStorage>("ObjectsStorage");
    TypeRegistry::Register<ObjectsStorageWithChance>("ObjectsStorageWithChance");
    TypeRegistry::Register<ObjectSpawner>("ObjectSpawner");
    TypeRegistry::Register<EemyObjectSpawner, ObjectSpawner>("EemyObjectSpawner");
}
