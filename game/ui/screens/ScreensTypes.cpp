#include "game/ui/screens/ScreensTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/screens/Collectible.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/LevelPanel.h"

void RegisterScreensTypes() {
    engine::TypeRegistry::Register<Collectible>("Collectible");
    engine::TypeRegistry::Register<LevelPanel, Panel>("LevelPanel");
}
