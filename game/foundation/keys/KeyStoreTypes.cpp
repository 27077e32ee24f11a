/*
 * Ties the name "KeyManager" to its class; run before loading the asset.
 */
#include "game/foundation/keys/KeyStoreTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/foundation/keys/KeyManager.h"

void RegisterKeyStoreTypes() {
    engine::TypeRegistry::Register<KeyManager>("KeyManager");
}
