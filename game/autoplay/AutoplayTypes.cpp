/*
 * Makes the autoplay settings asset known to TypeRegistry under its class name.
 */
#include "game/autoplay/AutoplayTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/autoplay/AutoplaySettings.h"

void RegisterAutoplayTypes() {
    engine::TypeRegistry::Register<AutoplaySettings>("AutoplaySettings");
}
