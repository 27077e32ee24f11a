/*
 * Builds the level label from a localized format and the saved index.
 */
#include "game/ui/screens/LevelNumberText.h"

#include "engine/core/Format.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"

std::string LevelNumberText(const std::string& key, int offset) {
    // Index 4 with offset 0 gives 5; both additions saturate, so extreme values cannot wrap.
    int number = SavedValues::SaturatingAdd(SavedValues::LevelIndex(), SavedValues::SaturatingAdd(offset, 1));
    return engine::Format(LocalizationManager::Localize(key), number);
}
