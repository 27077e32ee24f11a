#include "game/GameTypes.h"

#include "game/foundation/data/FoundationDataTypes.h"
#include "game/gameplay/enemy/EnemyTypes.h"
#include "game/gameplay/level/LevelTypes.h"
#include "game/gameplay/objects/ObjectsTypes.h"
#include "game/gameplay/paint/PaintTypes.h"
#include "game/gameplay/player/PlayerTypes.h"
#include "game/gameplay/screen/ScreenTypes.h"
#include "game/gameplay/spawning/SpawningTypes.h"
#include "game/input/InputTypes.h"

void RegisterGameTypes() {
    RegisterFoundationDataTypes();
    RegisterInputTypes();
    RegisterLevelTypes();
    RegisterPlayerTypes();
    RegisterObjectsTypes();
    RegisterPaintTypes();
    RegisterScreenTypes();
    RegisterEnemyTypes();
    RegisterSpawningTypes();
}
