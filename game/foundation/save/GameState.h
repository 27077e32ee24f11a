#pragma once
#include "game/foundation/save/SavableSet.h"

/// Progress and economy, stored under "DefaultGameState".
class GameState {
public:
    /// Created on first access; lives until the app ends.
    static SavableSet& Default();
    /// Drops the set so that the next access loads it again (tests, or a new data directory).
    static void Reset();
};

/// Player settings and developer switches, stored under "DefaultSettings".
class GameSettings {
public:
    static SavableSet& Default();
    static void Reset();
};
