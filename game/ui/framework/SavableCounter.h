#pragma once
#include <memory>

#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/ui/framework/Counter.h"

/// A counter of a whole-number savable S of the game state: shown at once on creation, counted to on
/// every change of that savable (changes of other savables are ignored).
template <class S>
class SavableCounter : public Counter {
public:
    void Awake() override {
        Counter::Awake();
        Initialize(Saved());
        subscriptions_.Subscribe<SavableChanged>(this, &SavableCounter::OnSavableChanged);
    }

private:
    static int Saved() { return GameState::Default().Get<S>()->Value(); }
    void OnSavableChanged(const SavableChanged& e) {
        if (std::dynamic_pointer_cast<S>(e.Savable)) Set(Saved());
    }
    EventSubscriptions subscriptions_;
};
