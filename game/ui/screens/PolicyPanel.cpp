/*
 * Shows the consent screen at start unless consent is already saved, and closes it when
 * PolicyAccepted is raised, by its own button or from elsewhere.
 */
#include "game/ui/screens/PolicyPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/ClickFeedback.h"
#include "game/ui/screens/ControlBinding.h"

void PolicyPanel::Awake() {
    Panel::Awake();
    ControlBinding::Click(acceptButton.Get(), this, &PolicyPanel::OnAcceptClicked);
    subscriptions_.Subscribe<PolicyAccepted>(this, &PolicyPanel::OnPolicyAccepted);
}

void PolicyPanel::Start() {
    Panel::Start();
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) return;
    ClickFeedback::Play();
    Show(false);
}

// The screen hides on the consent it raises, right after the click sound.
void PolicyPanel::OnAcceptClicked() {
    // Saved before the event goes out, so listeners that read the flag already find it set.
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    ClickFeedback::Play();
    PolicyAccepted().Invoke();
}

void PolicyPanel::OnPolicyAccepted(const PolicyAccepted&) {
    // Consent can arrive while the content is missing or inactive, and then there is nothing to
    // hide.
    if (Content() && Content()->GetSceneObject().ActiveSelf()) Hide(true);
}
