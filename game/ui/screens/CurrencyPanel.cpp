/*
 * Shows the currency display at start if the policy was accepted earlier, and otherwise when
 * PolicyAccepted arrives; both paths end in the same call.
 */
#include "game/ui/screens/CurrencyPanel.h"

#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void CurrencyPanel::Awake() {
    Panel::Awake();
    subscriptions_.Subscribe<PolicyAccepted>(this, &CurrencyPanel::OnPolicyAccepted);
}

void CurrencyPanel::Start() {
    Panel::Start();
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) Show(false);
}

void CurrencyPanel::OnPolicyAccepted(const PolicyAccepted&) {
    Show(false);
}
