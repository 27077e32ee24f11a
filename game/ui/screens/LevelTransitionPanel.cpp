/*
 * Covers the screen for each way out of a level: a finished summary, a declined revive or an exit
 * calls Show, which leads to OnShow and, through its Hide, to OnHide.
 */
#include "game/ui/screens/LevelTransitionPanel.h"

void LevelTransitionPanel::Awake() {
    subscriptions_.Subscribe<LevelSummaryFinished>(this, &LevelTransitionPanel::OnLevelSummaryFinished);
    subscriptions_.Subscribe<ReviveDeclined>(this, &LevelTransitionPanel::OnReviveDeclined);
    subscriptions_.Subscribe<LevelFinished>(this, &LevelTransitionPanel::OnLevelFinished);
}

void LevelTransitionPanel::OnShow() {
    Panel::OnShow();
    LevelTransitionStarted().Invoke();
    Hide(true);
}

void LevelTransitionPanel::OnHide() {
    Panel::OnHide();
    if (!wasShown) return;  // the first frame's hide
    PauseToggled(false).Invoke();
    LevelTransitionFinished().Invoke();
}

void LevelTransitionPanel::OnLevelSummaryFinished(const LevelSummaryFinished&) {
    Show(true);
}

void LevelTransitionPanel::OnReviveDeclined(const ReviveDeclined&) {
    Show(true);
}

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& e) {
    // Completed and failed levels get here later, through the summary and revive events.
    if (e.LevelResult == LevelResult::Exited) Show(true);
}
