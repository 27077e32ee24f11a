/*
 * Puts TouchInputManager in the type registry under its class name.
 */
#include "game/input/InputTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/input/TouchInputManager.h"

void RegisterInputTypes() {
    engine::TypeRegistry::Register<TouchInputManager>("TouchInputManager");
}
