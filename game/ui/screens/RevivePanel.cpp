/*
 * Pauses on a failed level and offers a revive. An accepted offer runs through an ad request and
 * its AdFinished result to ReviveUsed, a declined one raises ReviveDeclined, which brings up the
 * level transition.
 */
#include "game/ui/screens/RevivePanel.h"

#include <string>

#include "game/ui/screens/ButtonGroups.h"
#include "game/ui/screens/ControlBinding.h"

void RevivePanel::Awake() {
    Panel::Awake();
    ControlBinding::Click(declineReviveButtonBasic.Get(), this, &RevivePanel::OnDeclineReviveButtonClicked);
    ControlBinding::Click(reviveButton.Get(), this, &RevivePanel::OnReviveButtonClicked);
    ControlBinding::Click(declineReviveButton.Get(), this, &RevivePanel::OnDeclineReviveButtonClicked);
    subscriptions_.Subscribe<LevelFinished>(this, &RevivePanel::OnLevelFinished);
    subscriptions_.Subscribe<AdFinished>(this, &RevivePanel::OnAdFinished);
}

void RevivePanel::OnLevelFinished(const LevelFinished& e) {
    // A second failure while the offer is open is ignored, so it is not shown again.
    if (e.LevelResult != LevelResult::Failed || offerOpen_) return;
    PauseToggled(true).Invoke();
    Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    offerOpen_ = true;
    ButtonGroups::SetFaded(buttonGroup.Get(), true);
}

void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown(std::string(AdSourceId)).Invoke();
}

void RevivePanel::OnReviveButtonClicked() {
    if (!offerOpen_) return;
    // The offer stays open while the ad is pending, since OnAdFinished ignores results for a
    // closed one.
    ButtonGroups::SetFaded(buttonGroup.Get(), false);
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

void RevivePanel::OnDeclineReviveButtonClicked() {
    if (!offerOpen_) return;
    // Closed before the event, so nothing its listeners trigger can decline again. The game stays
    // paused until the transition has hidden.
    offerOpen_ = false;
    ReviveDeclined().Invoke();
    Hide(true);
}

// A paid-out ad comes as Watched and as Skipped, in either order: Watched revives once; another result
// while the offer is open brings the buttons back for a retry or a decline.
void RevivePanel::OnAdFinished(const AdFinished& e) {
    if (e.SourceId != AdSourceId || !offerOpen_) return;
    if (e.AdResult != AdResult::Watched) {
        ButtonGroups::SetFaded(buttonGroup.Get(), true);
        return;
    }
    offerOpen_ = false;
    // The level goes on without a transition, so the pause is lifted here.
    PauseToggled(false).Invoke();
    ReviveUsed().Invoke();
    Hide(true);
}
