#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/ui/framework/Panel.h"

/// The in-game stand-in for an ad while the developer's fake-ads switch is on: on a request it shows the
/// interstitial or the rewarded content; any `AdFinished` (a fake button's click) hides it.
class FakeAdPanel : public Panel {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("interstitialAd", interstitialAd);
        v("rewardedAd", rewardedAd);
    }

private:
    void OnAdRequested(const AdRequested& e);
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::CanvasGroup> interstitialAd;
    engine::Ref<engine::CanvasGroup> rewardedAd;
    EventSubscriptions subscriptions_;
};
