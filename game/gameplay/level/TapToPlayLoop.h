#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/LevelEvents.h"

/// Runs the level cycle from taps alone, standing in for the meta game's screens until they exist:
/// a tap starts the spawned level (as the home screen's play button does); a completed level advances
/// the saved level index (as the level summary does); after `_transitionDelay` seconds the next level
/// is spawned (as the transition screen does) and waits for the next tap. A scene with those screens
/// leaves this component out.
class TapToPlayLoop : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_transitionDelay", _transitionDelay);
    }

    void Awake() override;
    bool IsWaitingForTap() const { return state_ == State::WaitingForTap; }

private:
    enum class State { WaitingForTap, Playing, Finished };

    void OnTapDetected(const TapDetected& e);
    void OnLevelStarted(const LevelStarted& e);
    void OnLevelFinished(const LevelFinished& e);
    engine::Routine Transition();

    float _transitionDelay = 2;  // seconds between a level's end and the next level
    State state_ = State::WaitingForTap;
    EventSubscriptions subscriptions_;
};
