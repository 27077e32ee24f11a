/*
 * Offers a reward once the progress is full, in place of the summary's direct way to the level
 * transition. Show resets the progress and picks a subpanel, OnShow brings in the buttons, and a
 * claim or a decline ends in Hide. OnHide then raises LevelSummaryFinished, so the flow continues
 * whichever way the player chose. offerOpen_ guards the handlers: it opens in Show and closes on a
 * claim or decline.
 */
#include "game/ui/screens/RewardPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/feedback/FeedbackEventManager.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/ButtonGroups.h"
#include "game/ui/screens/ControlBinding.h"

void RewardPanel::Awake() {
    Panel::Awake();
    ControlBinding::Click(claimRewardButton.Get(), this, &RewardPanel::OnClaimRewardClicked);
    ControlBinding::Click(claimRewardBasicButton.Get(), this, &RewardPanel::OnClaimRewardBasicClicked);
    ControlBinding::Click(declineRewardButton.Get(), this, &RewardPanel::OnDeclineRewardClicked);
    subscriptions_.Subscribe<RewardPanelRequested>(this, &RewardPanel::OnRewardPanelRequested);
    subscriptions_.Subscribe<AdFinished>(this, &RewardPanel::OnAdFinished);
}

void RewardPanel::OnRewardPanelRequested(const RewardPanelRequested&) {
    Show(false);
}

void RewardPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    offerOpen_ = true;
    // Emptied on showing, so a declined reward is lost and the progress starts again either way.
    GameState::Default().Get<RewardProgressSavable>()->SetValue(0);
    ChooseSubpanel();
    SetSubtitle(false);
}

// The order of the list is the priority: the first eligible subpanel wins. All are hidden first,
// so one from an earlier offer does not stay visible.
void RewardPanel::ChooseSubpanel() {
    for (const auto& subpanel : subpanels)
        if (subpanel) subpanel->Hide(false);
    // Without this reset, a showing with no eligible subpanel would keep the previous one, and
    // Claim would grant from it.
    currentSubpanel = {};
    for (const auto& subpanel : subpanels) {
        if (subpanel && subpanel->IsEligible()) {
            currentSubpanel = subpanel;
            break;
        }
    }
    if (!currentSubpanel) {
        engine::Log::Warning("[RewardPanel] No subpanel has a reward to offer");
        return;
    }
    currentSubpanel->Show(true);
    currentSubpanel->Initialize();
}

void RewardPanel::OnShow() {
    Panel::OnShow();
    HideButtons();
    StartButtonsEntrance();
    AdLureShown(std::string(AdSourceId)).Invoke();
}

void RewardPanel::OnHide() {
    Panel::OnHide();
    // LevelSummaryPanel skips this event when it hands over to this panel, so the level transition
    // depends on it being raised here.
    if (wasShown) LevelSummaryFinished().Invoke();  // not for the first frame's hide
}

void RewardPanel::StartButtonsEntrance() {
    buttonsSequence.Kill();
    buttonsSequence = Buttons().Enter(*this, buttonsAnimationDuration, declineAnimationDelay);
}

ButtonEntrance RewardPanel::Buttons() const {
    return {claimRewardButtonGroup.Get(), claimRewardButtonBasicGroup.Get(), declineRewardButtonGroup.Get()};
}

// Away at once: a running entrance is stopped first, so it cannot bring them in again.
void RewardPanel::HideButtons() {
    buttonsSequence.Kill();
    Buttons().Set(false);
}

void RewardPanel::ShowButtons() {
    buttonsSequence.Kill();
    Buttons().Set(true);
}

void RewardPanel::SetSubtitle(bool unlocked) {
    if (subtitleLockedText) subtitleLockedText->GetSceneObject().SetActive(!unlocked);
    if (subtitleUnlockedText) subtitleUnlockedText->GetSceneObject().SetActive(unlocked);
}

void RewardPanel::OnClaimRewardClicked() {
    if (!offerOpen_) return;
    // Only the buttons go; the offer stays open so that the ad's result is still accepted.
    HideButtons();
    if (FeedbackEventManager::instance)
        FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::RewardClaim);
    AdRequested(AdType::Rewarded, std::string(AdSourceId), true).Invoke();
}

void RewardPanel::OnClaimRewardBasicClicked() {
    if (!offerOpen_) return;
    HideButtons();
    if (FeedbackEventManager::instance)
        FeedbackEventManager::instance->PlayFeedback(FeedbackEventType::RewardClaim);
    Claim();
}

void RewardPanel::OnDeclineRewardClicked() {
    if (!offerOpen_) return;
    offerOpen_ = false;
    HideButtons();
    Hide(true);
}

// If Skipped comes first, the buttons return and a following Watched hides them again and claims.
// If Watched comes first, Claim closes the offer and the later Skipped is dropped.
void RewardPanel::OnAdFinished(const AdFinished& e) {
    if (e.SourceId != AdSourceId || !offerOpen_) return;
    if (e.AdResult != AdResult::Watched) {
        ShowButtons();
        return;
    }
    HideButtons();
    Claim();
}

// Both claims grant the same reward; the panel hides once the subpanel's claim animation is over.
void RewardPanel::Claim() {
    // Closed before the claim animation starts, so clicks and ad results during it cannot claim
    // twice.
    offerOpen_ = false;
    SetSubtitle(true);
    // With nothing to grant there is no animation to wait for, so the panel hides directly and the
    // flow goes on.
    if (!currentSubpanel) {
        Hide(true);
        return;
    }
    // The callback runs later, so it holds a Ref and checks it instead of relying on a raw pointer
    // to the panel.
    currentSubpanel->Claim([target = engine::Ref<RewardPanel>(this)] {
        if (RewardPanel* panel = target.Get()) panel->Hide(true);
    });
}
