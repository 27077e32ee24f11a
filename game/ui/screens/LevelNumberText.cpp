#include "game/ui/screens/LevelNumberText.h"

#include "engine/core/Format.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

std::string LevelNumberText(const std::string& key, int offset) {
    int index = GameState::Default().Get<LevelIndexSavable>()->Value();
    return engine::Format(LocalizationManager::Localize(key), index + offset + 1);
}
