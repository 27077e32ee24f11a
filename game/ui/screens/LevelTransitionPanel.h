#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

/// The full-screen cover between two levels: once fully shown it asks for the next level to be prepared
/// behind it and hides at once; once fully hidden it unpauses and hands the screen back to the home
/// screen.
class LevelTransitionPanel : public Panel {
public:
    void Awake() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLevelSummaryFinished(const LevelSummaryFinished& e);
    void OnReviveDeclined(const ReviveDeclined& e);
    void OnLevelFinished(const LevelFinished& e);

    EventSubscriptions subscriptions_;
};
