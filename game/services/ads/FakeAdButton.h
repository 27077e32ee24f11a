#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// A button of the fake ad panel: a click reports its own `adType` and `adResult` for the source id of the
/// last request. Needs a Button on the same object.
class FakeAdButton : public engine::Component {
public:
    void Awake() override;

    const std::string& SourceId() const { return sourceId; }

    template <class V>
    void Describe(V& v) {
        v("adType", adType);
        v("adResult", adResult);
    }

private:
    void OnAdRequested(const AdRequested& e);
    void OnClick();

    AdType adType = AdType::Rewarded;
    AdResult adResult = AdResult::Watched;
    std::string sourceId;
    EventSubscriptions subscriptions_;
};
