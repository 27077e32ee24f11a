#include "game/ui/screens/PolicyPanel.h"

#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/ClickFeedback.h"
#include "game/ui/screens/ControlBinding.h"

void PolicyPanel::Awake() {
    Panel::Awake();
    ControlBinding::Click(acceptButton.Get(), this, &PolicyPanel::OnAcceptClicked);
}

void PolicyPanel::Start() {
    Panel::Start();
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) return;
    ClickFeedback::Play();
    Show(false);
}

void PolicyPanel::OnAcceptClicked() {
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    Hide(true);
    ClickFeedback::Play();
    PolicyAccepted().Invoke();
}
