#pragma once
#include <memory>

#include "game/foundation/events/SaveEvents.h"
#include "game/foundation/save/GameState.h"

/// The value of a whole-number savable of the game state, and whether a change concerns it.
template <class S>
int SavedCounterValue() {
    return GameState::Default().Get<S>()->Value();
}

template <class S>
bool ChangeConcerns(const SavableChanged& e) {
    return std::dynamic_pointer_cast<S>(e.Savable) != nullptr;
}
