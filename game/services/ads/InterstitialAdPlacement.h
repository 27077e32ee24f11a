#pragma once
#include <string_view>

#include "engine/scene/Component.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Decides when an interstitial is due between levels: from `minLevelIndex` on, once `timer` (real time,
/// counting down from `initialInterval`, never clamped) has run out. A watched ad holds the next one back
/// by `repeatedInterval`, a watched rewarded ad by at least `afterRewardedInterval`; an interstitial that
/// did not play is tried again at the next level transition.
class InterstitialAdPlacement : public engine::Component {
public:
    static constexpr std::string_view AdSourceId = "LevelTransition";

    void Awake() override;
    void Update() override;

    float Timer() const { return timer; }
    bool IsInterstitialDue() const;

    template <class V>
    void Describe(V& v) {
        v("minLevelIndex", minLevelIndex);
        v("initialInterval", initialInterval);
        v("repeatedInterval", repeatedInterval);
        v("afterRewardedInterval", afterRewardedInterval);
    }

private:
    void OnLevelTransitionFinished(const LevelTransitionFinished& e);
    void OnAdFinished(const AdFinished& e);

    int minLevelIndex = 4;
    float initialInterval = 30;
    float repeatedInterval = 60;
    float afterRewardedInterval = 20;
    float timer = 0;
    EventSubscriptions subscriptions_;
};
