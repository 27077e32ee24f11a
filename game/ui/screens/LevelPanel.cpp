/*
 * Shows and hides the in-level panel and steers its aiming arrow from throw events.
 * VariableSetting switches the arrow object on and off, while AngleSetting and ForceSetting choose
 * its motion in between.
 */
#include "game/ui/screens/LevelPanel.h"

using State = PendulumTargeting::PendulumState;

void LevelPanel::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &LevelPanel::OnLevelStarted);
    subscriptions_.Subscribe<LevelProgressAdded>(this, &LevelPanel::OnLevelProgressAdded);
    subscriptions_.Subscribe<LevelFinished>(this, &LevelPanel::OnLevelFinished);
    subscriptions_.Subscribe<ReviveUsed>(this, &LevelPanel::OnReviveUsed);
    subscriptions_.Subscribe<AngleSetting>(this, &LevelPanel::OnAngleSetting);
    subscriptions_.Subscribe<ForceSetting>(this, &LevelPanel::OnForceSetting);
    subscriptions_.Subscribe<VariableSetting>(this, &LevelPanel::OnVariableSetting);
}

void LevelPanel::OnLevelStarted(const LevelStarted&) {
    // Clears any motion left from an earlier level; the arrow's visibility is not touched here.
    SetArrowState(State::Stop);
    Show(true);
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& e) {
    if (e.TotalProgress == e.RequiredProgress) Hide(true);
}

void LevelPanel::OnLevelFinished(const LevelFinished&) {
    // Covers a level that ends in the middle of a throw.
    SetArrowActive(false);
    Hide(true);
}

void LevelPanel::OnReviveUsed(const ReviveUsed&) {
    // The arrow stays off after a revive until the next VariableSetting starts.
    Show(true);
}

void LevelPanel::OnAngleSetting(const AngleSetting& e) {
    // Any phase other than Started freezes the arrow, so it holds its place until the force phase
    // begins.
    SetArrowState(e.AngleSettingPhase == VariableSettingPhase::Started ? State::Start : State::Stop);
}

void LevelPanel::OnForceSetting(const ForceSetting& e) {
    SetArrowState(e.ForceSettingPhase == VariableSettingPhase::Started ? State::ForceSelection : State::Stop);
}

void LevelPanel::OnVariableSetting(const VariableSetting& e) {
    if (e.VariableSettingPhase == VariableSettingPhase::Started) {
        SetArrowActive(true);
        return;
    }
    // Stopped before it is hidden, so it does not reappear still moving.
    SetArrowState(State::Stop);
    SetArrowActive(false);
}

void LevelPanel::SetArrowState(State state) {
    // A panel without an assigned arrow still shows and hides normally.
    if (pendulumObject) pendulumObject->SetState(state);
}

void LevelPanel::SetArrowActive(bool active) {
    if (pendulumObject) pendulumObject->GetSceneObject().SetActive(active);
}
