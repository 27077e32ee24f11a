#pragma once
#include <deque>
#include <string_view>

/// Which entry of the level list a saved level index loads: the list in order first, then random
/// entries from its tail that avoid the most recently loaded ones. Lives for one run of the app.
class LevelSelection {
public:
    /// The setting when it is below the limit, otherwise the alternate; a replaced setting is
    /// reported as a warning with the alternate in place of "{0}".
    static int Validate(int proposed, int limit, int alternate, std::string_view warningFormat);

    /// Validates the two settings against a list of `levelCount` levels and forgets what was played.
    void Configure(int levelCount, int minRandomLevel, int playedLevelsSize);

    /// The list entry to load for `levelIndex`, remembered as recently played; a negative index (a
    /// damaged save) loads entry 0 with a warning. Needs a non-empty list.
    int Choose(int levelIndex);

    int UsedMinRandomLevel() const { return _usedMinRandomLevel; }
    int UsedPlayedLevelsSize() const { return _usedPlayedLevelsSize; }
    /// Recently loaded list entries, oldest first.
    const std::deque<int>& PlayedLevels() const { return _palyedLevels; }

private:
    int RandomLevel() const;
    bool WasPlayedRecently(int level) const;
    void RememberPlayed(int level);

    int _levelCount = 0;
    int _usedMinRandomLevel = 0;
    int _usedPlayedLevelsSize = 0;
    std::deque<int> _palyedLevels;
};
