/*
 * Binds MotionComfortSettings to the string that content uses for it.
 */
#include "game/comfort/ComfortTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/comfort/MotionComfortSettings.h"

void RegisterComfortTypes() {
    engine::TypeRegistry::Register<MotionComfortSettings>("MotionComfortSettings");
}
