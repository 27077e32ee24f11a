/*
 * Declares the ad-for-currency button. Its gain comes from an IntVariable, and the same value
 * fills the label and the payment.
 */
#pragma once
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// A button that pays `currencyGain` soft currency for every watched rewarded ad it asks for.
class GainCurrencyButton : public engine::Component {
public:
    // Sent with the lure and the request, and compared with the finished ad's source, so it has to
    // differ from other sources' ids.
    static constexpr std::string_view AdSourceId = "GainCurrency";

    void Awake() override;
    void OnEnable() override;

    template <class V>
    void Describe(V& v) {
        v("currencyGain", currencyGain);
        v("currencyGainLabel", currencyGainLabel);
    }

private:
    void OnClicked();
    void OnAdFinished(const AdFinished& e);
    // Without an assigned variable the gain is 0.
    int Gain() const { return currencyGain ? currencyGain->Value : 0; }

    engine::Ref<IntVariable> currencyGain;
    engine::Ref<engine::Text> currencyGainLabel;
    // Set by the first enabling; later ones report a lure.
    bool wasShown = false;
    EventSubscriptions subscriptions_;
};
