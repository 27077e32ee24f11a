#include "game/GameTypes.h"

#include "game/foundation/data/FoundationDataTypes.h"
#include "game/gameplay/level/LevelTypes.h"
#include "game/gameplay/player/PlayerTypes.h"
#include "game/input/InputTypes.h"

void RegisterGameTypes() {
    RegisterFoundationDataTypes();
    RegisterInputTypes();
    RegisterLevelTypes();
    RegisterPlayerTypes();
}
