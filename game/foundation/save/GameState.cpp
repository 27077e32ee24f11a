#include "game/foundation/save/GameState.h"

namespace {
// Never destroyed at exit: the event channels a set unsubscribes from may already be gone then.
SavableSet*& GameStateSet() {
    static SavableSet* set = nullptr;
    return set;
}
SavableSet*& GameSettingsSet() {
    static SavableSet* set = nullptr;
    return set;
}
}  // namespace

SavableSet& GameState::Default() {
    if (!GameStateSet()) GameStateSet() = new SavableSet("DefaultGameState");
    return *GameStateSet();
}

void GameState::Reset() {
    delete GameStateSet();
    GameStateSet() = nullptr;
}

SavableSet& GameSettings::Default() {
    if (!GameSettingsSet()) GameSettingsSet() = new SavableSet("DefaultSettings");
    return *GameSettingsSet();
}

void GameSettings::Reset() {
    delete GameSettingsSet();
    GameSettingsSet() = nullptr;
}
