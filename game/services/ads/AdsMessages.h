#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/ui/framework/Panel.h"

/// Tells the player why a rewarded ad did not play: a short flash (shown, then at once hidden again) of
/// the no-connection or the not-ready label. Interstitial results and played ads show nothing.
class AdsMessages : public Panel {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("notReadyMessage", notReadyMessage);
        v("noConnectionMessage", noConnectionMessage);
    }

protected:
    void OnShow() override;

private:
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::Text> notReadyMessage;
    engine::Ref<engine::Text> noConnectionMessage;
    EventSubscriptions subscriptions_;
};
