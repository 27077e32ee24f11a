#pragma once
#include "game/foundation/save/SavableSet.h"

/// Progress and economy, stored under "DefaultGameState".
class GameState {
public:
    /// Created on first access; lives as long as the application (its engine context).
    static SavableSet& Default();
};

/// Player settings and developer switches, stored under "DefaultSettings".
class GameSettings {
public:
    static SavableSet& Default();
};
