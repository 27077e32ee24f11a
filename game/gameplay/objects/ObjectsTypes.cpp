/*
 * Ties component classes to the strings content names them by. Nothing is registered until
 * RegisterObjectsTypes is called, so the call has to come before content that uses these names is
 * loaded.
 */
#include "game/gameplay/objects/ObjectsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/objects/CopyRotation.h"
#include "game/gameplay/objects/DestroyAfterTime.h"
#include "game/gameplay/objects/DestroyEverything.h"
#include "game/gameplay/objects/DestroyIfGameEnded.h"
#include "game/gameplay/objects/DestroyIfToLow.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/objects/DisableIfGameEnded.h"
#include "game/gameplay/objects/FollowVector3Variable.h"
#include "game/gameplay/objects/MoveUpWhenThrowed.h"
#include "game/gameplay/objects/ResetPositoinAfterTime.h"
#include "game/gameplay/objects/SetLayer.h"
#include "game/gameplay/objects/SetStartColor.h"
#include "game/gameplay/objects/SetVector3VariableInEditMode.h"
#include "game/gameplay/objects/SkinnedMeshColliderSet.h"
#include "game/gameplay/objects/StaticMoveController.h"

void RegisterObjectsTypes() {
    using engine::TypeRegistry;
    // The string is the key, not the C++ identifier: a renamed class can keep its old string and
    // existing content still finds it. A new component needs both its include and a line here.
    TypeRegistry::Register<Destroyable>("Destroyable");
    TypeRegistry::Register<DestroyIfToLow>("DestroyIfToLow");
    TypeRegistry::Register<DestroyEverything>("DestroyEverything");
    TypeRegistry::Register<DestroyAfterTime>("DestroyAfterTime");
    TypeRegistry::Register<DestroyIfGameEnded>("DestroyIfGameEnded");
    // LevelResumable gets no line of its own: it is an abstract interface, which
    // DisableIfGameEnded looks for on its listed components with a dynamic_cast.
    TypeRegistry::Register<DisableIfGameEnded>("DisableIfGameEnded");
    TypeRegistry::Register<CopyRotation>("CopyRotation");
    TypeRegistry::Register<FollowVector3Variable>("FollowVector3Variable");
    TypeRegistry::Register<MoveUpWhenThrowed>("MoveUpWhenThrowed");
    TypeRegistry::Register<ResetPositoinAfterTime>("ResetPositoinAfterTime");
    TypeRegistry::Register<StaticMoveController>("StaticMoveController");
    TypeRegistry::Register<SetLayer>("SetLayer");
    TypeRegistry::Register<SetStartColor>("SetStartColor");
    TypeRegistry::Register<SkinnedMeshColliderSet>("SkinnedMeshColliderSet");
    TypeRegistry::Register<SetVector3VariableInEditMode>("SetVector3VariableInEditMode");
}
