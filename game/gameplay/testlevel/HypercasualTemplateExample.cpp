/*
 * Plays a level by buttons alone. A LevelStartRequested event sets the goal, clears the totals and
 * shows the panel; each click then raises the matching score, progress or finish event, and a
 * level transition hides the panel again. The totals live only in this component, so the events
 * carry both the gain and the new total.
 */
#include "game/gameplay/testlevel/HypercasualTemplateExample.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void HypercasualTemplateExample::Awake() {
    Attach(winButton, &HypercasualTemplateExample::OnWinClicked);
    Attach(addScoreButton, &HypercasualTemplateExample::OnAddScoreClicked);
    Attach(addProgressButton, &HypercasualTemplateExample::OnAddProgressClicked);
    Attach(failButton, &HypercasualTemplateExample::OnFailClicked);
    // Subscribed for the component's whole life: a hidden panel still hears the next start request.
    subscriptions_.Subscribe<LevelStartRequested>(this, &HypercasualTemplateExample::OnLevelStartRequested);
    subscriptions_.Subscribe<LevelTransitionStarted>(this,
                                                     &HypercasualTemplateExample::OnLevelTransitionStarted);
    subscriptions_.Subscribe<ReviveUsed>(this, &HypercasualTemplateExample::OnReviveUsed);
    Hide();
}

void HypercasualTemplateExample::OnDestroy() {
    // The click handlers capture `this`, so they must be gone before the component is. This clears
    // the buttons' whole listener lists, including listeners added elsewhere.
    for (auto* button : {&winButton, &addScoreButton, &addProgressButton, &failButton})
        if (*button) (*button)->OnClick().RemoveAllListeners();
}

void HypercasualTemplateExample::Attach(engine::Ref<engine::Button>& button,
                                        void (HypercasualTemplateExample::*click)()) {
    if (button) button->OnClick().AddListener([this, click] { (this->*click)(); });
}

void HypercasualTemplateExample::OnLevelStartRequested(const LevelStartRequested& e) {
    // StartLevel comes first: the reset announces progress against the requiredProgress it sets.
    StartLevel(e.Index);
    ResetScoreAndProgress();
    Show();
}

void HypercasualTemplateExample::StartLevel(int index) {
    // Indices count from 0, so index 2 needs (2 + 1) * 10 = 30 progress at difficulty 0.3.
    requiredProgress = (index + 1) * ProgressPerLevel;
    LevelStarted(index, requiredProgress, static_cast<float>(index + 1) * DifficultyPerLevel).Invoke();
}

void HypercasualTemplateExample::ResetScoreAndProgress() {
    totalScore = 0;
    totalProgress = 0;
    ScoreAdded(0, 0, engine::Vector3()).Invoke();
    LevelProgressAdded(0, 0, requiredProgress).Invoke();
}

void HypercasualTemplateExample::OnWinClicked() {
    LevelFinished(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Completed, totalScore)
        .Invoke();
}

void HypercasualTemplateExample::OnAddScoreClicked() {
    totalScore += ScoreGained;
    ScoreAdded(ScoreGained, totalScore, engine::Vector3()).Invoke();
}

void HypercasualTemplateExample::OnAddProgressClicked() {
    // Capped at the goal, though the event still reports the full gain. At index 0 the goal is 10,
    // so the second click reaches it and finishes the level as a win.
    totalProgress = std::min(totalProgress + ProgressGained, requiredProgress);
    LevelProgressAdded(ProgressGained, totalProgress, requiredProgress).Invoke();
    if (totalProgress >= requiredProgress) OnWinClicked();
}

void HypercasualTemplateExample::OnFailClicked() {
    auto request = LevelStartRequested::Last();
    // The failed level is the one last requested, or 0 if none was; a win takes its index from the
    // saved state instead.
    LevelFinished(request ? request->Index : 0, LevelResult::Failed, totalScore).Invoke();
}
