/*
 * Counts down in unscaled time and, when a level transition ends with an interstitial due,
 * requests one. Results of ads from all sources then adjust the same timer.
 */
#include "game/services/ads/InterstitialAdPlacement.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void InterstitialAdPlacement::Awake() {
    timer = initialInterval;
    subscriptions_.Subscribe<LevelTransitionFinished>(this,
                                                      &InterstitialAdPlacement::OnLevelTransitionFinished);
    subscriptions_.Subscribe<AdFinished>(this, &InterstitialAdPlacement::OnAdFinished);
}

void InterstitialAdPlacement::Update() {
    timer -= engine::Time::UnscaledDeltaTime();
}

bool InterstitialAdPlacement::IsInterstitialDue() const {
    return GameState::Default().Get<LevelIndexSavable>()->Value() >= minLevelIndex && timer <= 0;
}

void InterstitialAdPlacement::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    if (!IsInterstitialDue()) return;
    // Set before the request, because AdFinished may be raised during Invoke() and a failed ad's 0
    // must not be overwritten.
    timer = repeatedInterval;
    AdRequested(AdType::Interstitial, std::string(AdSourceId), false).Invoke();
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& e) {
    bool watched = e.AdResult == AdResult::Watched;
    if (e.AdType == AdType::Rewarded) {
        // Only ever lengthens the wait: with 20, a timer at 5 rises to 20 and one at 45 stays.
        if (watched) timer = std::max(timer, afterRewardedInterval);
    } else {
        timer = watched ? std::max(timer, repeatedInterval) : 0;
    }
}
