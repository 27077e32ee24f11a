/*
 * Drives the home screen through events. The buttons only raise requests, and the panel hides when
 * the matching event comes back, whether its own button or something else caused it. Start and
 * PolicyAccepted share TryShow, which picks between the menu and an immediate level.
 */
#include "game/ui/screens/HomePanel.h"

#include "game/feedback/FeedbackEventManager.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace {
int SavedLevelIndex() {
    return GameState::Default().Get<LevelIndexSavable>()->Value();
}
}  // namespace

void HomePanel::Awake() {
    if (playButton) playButton->OnClick().AddListener([this] { Play(); });
    if (collectionButton) collectionButton->OnClick().AddListener([this] { OpenCollection(); });
    subscriptions_.Subscribe<PolicyAccepted>(this, &HomePanel::OnPolicyAccepted);
    subscriptions_.Subscribe<LevelStarted>(this, &HomePanel::OnLevelStarted);
    subscriptions_.Subscribe<LevelTransitionFinished>(this, &HomePanel::OnLevelTransitionFinished);
    subscriptions_.Subscribe<BackToHomeRequested>(this, &HomePanel::OnBackToHomeRequested);
    subscriptions_.Subscribe<CollectionPanelRequested>(this, &HomePanel::OnCollectionPanelRequested);
    subscriptions_.Subscribe<SettingsPanelRequested>(this, &HomePanel::OnSettingsPanelRequested);
    subscriptions_.Subscribe<DeveloperPanelRequested>(this, &HomePanel::OnDeveloperPanelRequested);
}

void HomePanel::Start() {
    Panel::Start();
    // Covers a policy accepted in an earlier session; otherwise PolicyAccepted triggers the same
    // step.
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) TryShow();
}

void HomePanel::TryShow() {
    // With the flag set, saved index 0 starts the level at once, while index 1 shows the menu.
    if (SavedLevelIndex() == 0 && hideMenuAtLvl1)
        Play();  // the very first level starts without the menu
    else
        Show(false);
}

void HomePanel::Play() {
    // Does not hide the panel itself; that happens on LevelStarted, so the menu stays until a
    // level really begins.
    LevelStartRequested(SavedLevelIndex()).Invoke();
}

void HomePanel::OpenCollection() {
    if (FeedbackEventManager::instance)
        FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::UiButtonClicked);
    // This panel also listens to this event and hides through OnCollectionPanelRequested.
    CollectionPanelRequested().Invoke();
}

void HomePanel::OnPolicyAccepted(const PolicyAccepted&) {
    TryShow();
}

void HomePanel::OnLevelStarted(const LevelStarted&) {
    Hide(true);
}

void HomePanel::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    Show(true);
}

void HomePanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    Show(true);
}

void HomePanel::OnCollectionPanelRequested(const CollectionPanelRequested&) {
    Hide(true);
}

void HomePanel::OnSettingsPanelRequested(const SettingsPanelRequested&) {
    Hide(true);
}

void HomePanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) {
    Hide(true);
}
