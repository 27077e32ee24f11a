#include "game/gameplay/level/TapToPlayLoop.h"

#include <limits>

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void TapToPlayLoop::Awake() {
    subscriptions_.Subscribe<TapDetected>(this, &TapToPlayLoop::OnTapDetected);
    subscriptions_.Subscribe<LevelStarted>(this, &TapToPlayLoop::OnLevelStarted);
    subscriptions_.Subscribe<LevelFinished>(this, &TapToPlayLoop::OnLevelFinished);
}

// A level started by anyone else (a script, a developer tool) is being played too.
void TapToPlayLoop::OnLevelStarted(const LevelStarted&) {
    state_ = State::Playing;
}

// The starting tap is delivered before the level starts, so it never also grabs.
void TapToPlayLoop::OnTapDetected(const TapDetected& e) {
    if (state_ != State::WaitingForTap || e.IsOverUI) return;
    state_ = State::Playing;
    LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

void TapToPlayLoop::OnLevelFinished(const LevelFinished& e) {
    if (state_ != State::Playing) return;
    state_ = State::Finished;
    if (e.LevelResult == LevelResult::Completed) {
        auto index = GameState::Default().Get<LevelIndexSavable>();
        // A saved index at the top of the range stays there rather than wrapping to a negative one.
        if (index->Value() < std::numeric_limits<int>::max()) index->SetValue(index->Value() + 1);
    }
    StartRoutine(Transition());
}

engine::Routine TapToPlayLoop::Transition() {
    co_await engine::WaitForSeconds(_transitionDelay);
    LevelTransitionStarted().Invoke();
    LevelTransitionFinished().Invoke();
    state_ = State::WaitingForTap;
}
