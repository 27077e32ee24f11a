/*
 * Ties each screen class to the string by which content names it, through the engine's type
 * registry. A single function makes the calls in one pass and keeps no state of its own. Some
 * entries also pass a second type, Panel or Collection, next to the class itself. The last step
 * hands over to RegisterMetaScreenTypes, so a caller gets both groups from one call.
 */
#include "game/ui/screens/ScreensTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/BackToHomeButton.h"
#include "game/ui/screens/Collectible.h"
#include "game/ui/screens/CollectibleUnlockedToast.h"
#include "game/ui/screens/CollectibleWearer.h"
#include "game/ui/screens/Collection.h"
#include "game/ui/screens/CollectionElement.h"
#include "game/ui/screens/CollectionPanel.h"
#include "game/ui/screens/CollectionPreviewGenerator.h"
#include "game/ui/screens/CollectionSection.h"
#include "game/ui/screens/CollectionTab.h"
#include "game/ui/screens/HomePanel.h"
#include "game/ui/screens/ItemCollection.h"
#include "game/ui/screens/LevelIndexDisplay.h"
#include "game/ui/screens/LevelIndexDisplaySceneObject.h"
#include "game/ui/screens/LevelPanel.h"
#include "game/ui/screens/LevelTransitionPanel.h"
#include "game/ui/screens/MetaScreensTypes.h"
#include "game/ui/screens/RatePanel.h"
#include "game/ui/screens/UnlockRandomCollectibleButton.h"

// The strings are what content holds, so a class can be renamed in C++ as long as its string
// stays. Changing a string cuts off content that still uses the old one.
void RegisterScreensTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Collectible>("Collectible");
    TypeRegistry::Register<Collection>("Collection");
    // Collection, the second type here, has its own entry just above; Panel, passed the same way
    // below, has none in this function.
    TypeRegistry::Register<ItemCollection, Collection>("ItemCollection");
    TypeRegistry::Register<CollectionPanel, Panel>("CollectionPanel");
    TypeRegistry::Register<CollectionSection>("CollectionSection");
    TypeRegistry::Register<CollectionElement>("CollectionElement");
    TypeRegistry::Register<CollectionTab>("CollectionTab");
    TypeRegistry::Register<CollectionPreviewGenerator>("CollectionPreviewGenerator");
    TypeRegistry::Register<UnlockRandomCollectibleButton>("UnlockRandomCollectibleButton");
    TypeRegistry::Register<CollectibleUnlockedToast, Panel>("CollectibleUnlockedToast");
    TypeRegistry::Register<CollectibleWearer>("CollectibleWearer");
    TypeRegistry::Register<HomePanel, Panel>("HomePanel");
    TypeRegistry::Register<LevelPanel, Panel>("LevelPanel");
    TypeRegistry::Register<LevelTransitionPanel, Panel>("LevelTransitionPanel");
    TypeRegistry::Register<RatePanel, Panel>("RatePanel");
    TypeRegistry::Register<BackToHomeButton>("BackToHomeButton");
    TypeRegistry::Register<LevelIndexDisplay>("LevelIndexDisplay");
    TypeRegistry::Register<LevelIndexDisplaySceneObject>("LevelIndexDisplaySceneObject");
    RegisterMetaScreenTypes();
}
