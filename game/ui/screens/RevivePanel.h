#pragma once
#include <string_view>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/events/AdEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

/// The offer after a lost level: continue the same level for a rewarded ad, or decline and move on to
/// the level transition. Every lost level offers it again.
class RevivePanel : public Panel {
public:
    static constexpr std::string_view AdSourceId = "Revive";

    void Awake() override;
    void Show(bool shouldAnimate) override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("declineReviveButtonBasic", declineReviveButtonBasic);
        v("reviveButton", reviveButton);
        v("declineReviveButton", declineReviveButton);
        v("buttonGroup", buttonGroup);
    }

protected:
    void OnShow() override;
    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnAdFinished(const AdFinished& e);

    engine::Ref<engine::Button> declineReviveButtonBasic;
    engine::Ref<engine::Button> reviveButton;
    engine::Ref<engine::Button> declineReviveButton;
    engine::Ref<engine::CanvasGroup> buttonGroup;
    // Open from Show until the player revived or declined: a late or repeated ad result, or a decline
    // after the revive, cannot revive or decline the same offer twice.
    bool offerOpen_ = false;
    EventSubscriptions subscriptions_;
};
