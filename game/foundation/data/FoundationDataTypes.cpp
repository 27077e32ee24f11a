/*
 * Ties nine classes to the names by which the type registry knows them: seven variable classes,
 * DesignSetup and SDKRelatedObject.
 */
#include "game/foundation/data/FoundationDataTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/foundation/data/DesignSetup.h"
#include "game/foundation/data/SDKRelatedObject.h"
#include "game/foundation/data/Variables.h"

void RegisterFoundationDataTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<BoolVariable>("BoolVariable");
    TypeRegistry::Register<IntVariable>("IntVariable");
    TypeRegistry::Register<FloatVariable>("FloatVariable");
    TypeRegistry::Register<StringVariable>("StringVariable");
    TypeRegistry::Register<Vector3Variable>("Vector3Variable");
    TypeRegistry::Register<CurveVariable>("CurveVariable");
    TypeRegistry::Register<SceneObjectVariable>("SceneObjectVariable");
    // Registration also narrows AssetSingleton's search: for a class with no registered name,
    // AssetLookup::FindAll loads every packaged asset.
    TypeRegistry::Register<DesignSetup>("DesignSetup");
    TypeRegistry::Register<SDKRelatedObject>("SDKRelatedObject");
}
