/*
 * Plays the click feedback, then opens the address the subclass supplies.
 */
#include "game/ui/screens/OpenUrlButton.h"

#include "engine/platform/UrlOpener.h"
#include "game/ui/screens/ClickFeedback.h"

void OpenUrlButton::OnClicked() {
    ClickFeedback::Play();
    engine::UrlOpener::Open(Url());
}
