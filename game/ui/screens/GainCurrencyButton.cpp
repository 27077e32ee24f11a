/*
 * Requests a rewarded ad on click and pays the gain once that ad is reported as watched. The
 * request and the result are matched by AdSourceId alone.
 */
#include "game/ui/screens/GainCurrencyButton.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/ControlBinding.h"

void GainCurrencyButton::Awake() {
    // The authored text is the format, and this replaces it with the result: "+{0}" with a gain of
    // 50 becomes "+50".
    if (currencyGainLabel) currencyGainLabel->SetText(engine::Format(currencyGainLabel->GetText(), Gain()));
    ControlBinding::Click(GetComponent<engine::Button>(), this, &GainCurrencyButton::OnClicked);
    subscriptions_.Subscribe<AdFinished>(this, &GainCurrencyButton::OnAdFinished);
}

// The first enabling comes with the scene and is no offer the player has seen yet.
void GainCurrencyButton::OnEnable() {
    if (wasShown) AdLureShown(std::string(AdSourceId)).Invoke();
    wasShown = true;
}

void GainCurrencyButton::OnClicked() {
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

void GainCurrencyButton::OnAdFinished(const AdFinished& e) {
    // Ads asked for elsewhere, and ads not watched to the end, pay nothing.
    if (e.SourceId != AdSourceId || e.AdResult != AdResult::Watched) return;
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->Value() + Gain());
}
