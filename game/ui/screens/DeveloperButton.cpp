/*
 * Turns a click into a DeveloperPanelRequested event; listeners do the showing.
 */
#include "game/ui/screens/DeveloperButton.h"

#include "game/foundation/events/InterfaceEvents.h"

void DeveloperButton::OnClicked() {
    DeveloperPanelRequested().Invoke();
}
