/*
 * Makes the test panel available to the type registry under its class name.
 */
#include "game/gameplay/testlevel/TestLevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/testlevel/HypercasualTemplateExample.h"

void RegisterTestLevelTypes() {
    engine::TypeRegistry::Register<HypercasualTemplateExample>("HypercasualTemplateExample");
}
