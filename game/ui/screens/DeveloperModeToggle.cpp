/*
 * Counts quick taps and, when enough follow each other, flips the saved developer mode and
 * requests the developer screen.
 */
#include "game/ui/screens/DeveloperModeToggle.h"

#include "engine/core/Time.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void DeveloperModeToggle::OnClicked() {
    Tap(engine::Time::RealtimeSinceStartup());
}

bool DeveloperModeToggle::Tap(double now) {
    bool switched = false;
    // A gap of exactly `timeout` already starts a new count.
    if (now - lastClicked < timeout) {
        if (++counter >= requiredClicksCount) {
            // The switching tap counts as the first of the next run: with 7 required, six more
            // quick taps switch again.
            counter = 1;
            switched = true;
        }
    } else {
        counter = 1;
    }
    lastClicked = now;
    if (switched) SwitchDeveloperMode();
    return switched;
}

void DeveloperModeToggle::SwitchDeveloperMode() {
    auto mode = GameSettings::Default().Get<DeveloperModeSavable>();
    mode->SetValue(!mode->Value());
    DeveloperPanelRequested().Invoke();
}
