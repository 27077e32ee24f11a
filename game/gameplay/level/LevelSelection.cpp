#include "game/gameplay/level/LevelSelection.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

int LevelSelection::Validate(int proposed, int limit, int alternate, std::string_view warningFormat) {
    int result = proposed < limit ? proposed : alternate;
    if (result != proposed) engine::Log::Warning(engine::Format(warningFormat, alternate));
    return result;
}

void LevelSelection::Configure(int levelCount, int minRandomLevel, int playedLevelsSize) {
    _levelCount = levelCount;
    // A negative setting would let the draw pick an index before the list; it falls back like one that
    // is too large.
    _usedMinRandomLevel = Validate(minRandomLevel < 0 ? levelCount : minRandomLevel, levelCount, 0,
                                   "[LevelManager] Min Random Level changed to {0}!");
    _usedPlayedLevelsSize = Validate(playedLevelsSize, levelCount - _usedMinRandomLevel, 0,
                                     "[LevelManager] Played Levels Size changed to {0}!");
    _palyedLevels.clear();
}

int LevelSelection::Choose(int levelIndex) {
    if (levelIndex < 0) {
        // The index comes from the save: a damaged or edited one starts the list from its beginning.
        engine::Log::Warning(engine::Format(
            "[LevelManager] Saved level index {0} is negative; level 0 is loaded", levelIndex));
        levelIndex = 0;
    }
    int level = levelIndex < _levelCount ? levelIndex : RandomLevel();
    RememberPlayed(level);
    return level;
}

int LevelSelection::RandomLevel() const {
    // Ends: the queue holds fewer entries than there are candidates (see Configure).
    int level;
    do level = engine::Random::Range(_usedMinRandomLevel, _levelCount);
    while (WasPlayedRecently(level));
    return level;
}

bool LevelSelection::WasPlayedRecently(int level) const {
    return std::find(_palyedLevels.begin(), _palyedLevels.end(), level) != _palyedLevels.end();
}

void LevelSelection::RememberPlayed(int level) {
    _palyedLevels.push_back(level);
    while (static_cast<int>(_palyedLevels.size()) > _usedPlayedLevelsSize) _palyedLevels.pop_front();
}
