/*
 * Ties the level classes to the names that content uses for them, in one function to be called
 * before such content is read.
 */
#include "game/gameplay/level/LevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/level/CustomLevel.h"
#include "game/gameplay/level/HitScore.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/gameplay/level/LoseCondition.h"
#include "game/gameplay/level/ProgressController.h"
#include "game/gameplay/level/WinCondition.h"

void RegisterLevelTypes() {
    using engine::TypeRegistry;
    // The strings are what content refers to, so changing one breaks content that uses it.
    TypeRegistry::Register<CustomLevel>("CustomLevel");
    TypeRegistry::Register<LevelManager>("LevelManager");
    TypeRegistry::Register<ProgressController>("ProgressController");
    TypeRegistry::Register<WinCondition>("WinCondition");
    TypeRegistry::Register<HitScore>("HitScore");
    TypeRegistry::Register<LoseCondition>("LoseCondition");
}
