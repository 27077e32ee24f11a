/*
 * Ties each enemy component class to the name by which content refers to it, in one function that
 * keeps no state of its own.
 */
#include "game/gameplay/enemy/EnemyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/enemy/EnemyAI.h"
#include "game/gameplay/enemy/EnemyCharacterCollisionController.h"
#include "game/gameplay/enemy/EnemyGrabberOnSpawnTrigger.h"
#include "game/gameplay/enemy/EnemyHitReaction.h"
#include "game/gameplay/enemy/EnemyObjectFilter.h"
#include "game/gameplay/enemy/EnemyObjectGrabber.h"
#include "game/gameplay/enemy/FaceController.h"
#include "game/gameplay/enemy/FaceInterpreter.h"
#include "game/gameplay/enemy/FaceStateInterpreter.h"
#include "game/gameplay/enemy/ListenToTheForce.h"
#include "game/gameplay/enemy/SnapEnemyObjectToHoldPoint.h"

void RegisterEnemyTypes() {
    using engine::TypeRegistry;
    // The string is the key, so changing it breaks content that uses the old name, even if the
    // class name stays.
    TypeRegistry::Register<EnemyAI>("EnemyAI");
    TypeRegistry::Register<EnemyHitReaction>("EnemyHitReaction");
    // The second argument names the game base the class derives from. The two FaceDriver classes
    // at the end are registered without theirs.
    TypeRegistry::Register<EnemyObjectFilter, ObjectFilter>("EnemyObjectFilter");
    TypeRegistry::Register<EnemyObjectGrabber, ObjectGrabber>("EnemyObjectGrabber");
    TypeRegistry::Register<EnemyGrabberOnSpawnTrigger, GrabTrigger>("EnemyGrabberOnSpawnTrigger");
    TypeRegistry::Register<SnapEnemyObjectToHoldPoint>("SnapEnemyObjectToHoldPoint");
    TypeRegistry::Register<EnemyCharacterCollisionController>("EnemyCharacterCollisionController");
    TypeRegistry::Register<ListenToTheForce>("ListenToTheForce");
    TypeRegistry::Register<FaceController>("FaceController");
    // This and FaceStateInterpreter send the same kind of request to FaceController; where both
    // are present, the later request wins.
    TypeRegistry::Register<FaceInterpreter>("FaceInterpreter");
    TypeRegistry::Register<FaceStateInterpreter>("FaceStateInterpreter");
}
