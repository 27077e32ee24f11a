/*
 * Plays the click feedback, then raises the request that SettingsPanel answers by showing.
 */
#include "game/ui/screens/SettingsButton.h"

#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/screens/ClickFeedback.h"

void SettingsButton::OnClicked() {
    ClickFeedback::Play();
    SettingsPanelRequested().Invoke();
}
