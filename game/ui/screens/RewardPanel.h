#pragma once
#include <string_view>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/ButtonGroups.h"
#include "game/ui/screens/RewardSubpanel.h"

/// The reward offered when the reward progress is full at the end of a level summary. It empties the
/// progress, shows one reward from the first of its subpanels that has one to offer, and lets the player
/// claim it through a rewarded ad, claim it plainly, or decline it; then the level flow goes on.
class RewardPanel : public Panel {
public:
    static constexpr std::string_view AdSourceId = "Reward";

    void Awake() override;
    void Show(bool shouldAnimate) override;

    RewardSubpanel* CurrentSubpanel() const { return currentSubpanel.Get(); }

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("subpanels", subpanels);
        v("claimRewardButtonGroup", claimRewardButtonGroup);
        v("claimRewardButton", claimRewardButton);
        v("claimRewardButtonBasicGroup", claimRewardButtonBasicGroup);
        v("claimRewardBasicButton", claimRewardBasicButton);
        v("declineRewardButtonGroup", declineRewardButtonGroup);
        v("declineRewardButton", declineRewardButton);
        v("subtitleLockedText", subtitleLockedText);
        v("subtitleUnlockedText", subtitleUnlockedText);
        v("buttonsAnimationDuration", buttonsAnimationDuration);
        v("declineAnimationDelay", declineAnimationDelay);
    }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnRewardPanelRequested(const RewardPanelRequested& e);
    void OnAdFinished(const AdFinished& e);
    void OnClaimRewardClicked();
    void OnClaimRewardBasicClicked();
    void OnDeclineRewardClicked();
    void ChooseSubpanel();
    void Claim();
    void SetSubtitle(bool unlocked);
    ButtonEntrance Buttons() const;
    void HideButtons();
    void ShowButtons();
    void StartButtonsEntrance();

    std::vector<engine::Ref<RewardSubpanel>> subpanels;  // candidates, in priority order
    engine::Ref<engine::CanvasGroup> claimRewardButtonGroup;
    engine::Ref<engine::Button> claimRewardButton;
    engine::Ref<engine::CanvasGroup> claimRewardButtonBasicGroup;
    engine::Ref<engine::Button> claimRewardBasicButton;
    engine::Ref<engine::CanvasGroup> declineRewardButtonGroup;
    engine::Ref<engine::Button> declineRewardButton;
    engine::Ref<engine::Text> subtitleLockedText;
    engine::Ref<engine::Text> subtitleUnlockedText;
    engine::Sequence buttonsSequence;  // the buttons' entrance
    float buttonsAnimationDuration = 0.35f;
    float declineAnimationDelay = 2;
    engine::Ref<RewardSubpanel> currentSubpanel;
    // Open from Show until the reward is claimed or declined. The ad service reports a paid-out ad as
    // Watched and then Skipped: without this the Skipped would bring the buttons back during the claim,
    // and a second press would grant a second reward from the same full progress.
    bool offerOpen_ = false;
    EventSubscriptions subscriptions_;
};
