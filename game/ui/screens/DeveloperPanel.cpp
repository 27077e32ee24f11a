/*
 * Opens the developer screen on DeveloperPanelRequested and closes it on BackToHomeRequested, so
 * whoever raises these events needs no reference to the panel.
 */
#include "game/ui/screens/DeveloperPanel.h"

void DeveloperPanel::Awake() {
    Panel::Awake();
    subscriptions_.Subscribe<DeveloperPanelRequested>(this, &DeveloperPanel::OnDeveloperPanelRequested);
    subscriptions_.Subscribe<BackToHomeRequested>(this, &DeveloperPanel::OnBackToHomeRequested);
}

void DeveloperPanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) {
    Show(true);
}

void DeveloperPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    Hide(true);
}
