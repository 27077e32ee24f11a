/*
 * Turns one button click into one of two requests, chosen by a flag that two level events keep
 * current. The click itself never changes the flag, so further clicks take the level branch until
 * the level transition has finished.
 */
#include "game/ui/screens/BackToHomeButton.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/gameplay/level/LevelOutcome.h"

void BackToHomeButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClick(); });
    else
        engine::Log::Warning("[BackToHomeButton] No button on " + GetSceneObject().Name() +
                             "; it cannot be clicked");
    subscriptions_.Subscribe<LevelStartRequested>(this, &BackToHomeButton::OnLevelStartRequested);
    subscriptions_.Subscribe<LevelTransitionFinished>(this, &BackToHomeButton::OnLevelTransitionFinished);
}

void BackToHomeButton::OnClick() {
    if (!isLevel) {
        BackToHomeRequested().Invoke();
        return;
    }
    // The pause is announced before the exit result, so it goes out while the level is not yet
    // finished.
    PauseToggled(true).Invoke();
    LevelOutcome::Finish(LevelResult::Exited);
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) {
    isLevel = true;
}

void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    isLevel = false;
}
