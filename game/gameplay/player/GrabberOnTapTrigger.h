#pragma once
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/gameplay/player/GrabTrigger.h"

/// Grabs on every tap while a level runs. Taps over UI controls grab too.
class GrabberOnTapTrigger : public GrabTrigger {
public:
    void Awake() override;

private:
    void OnLevelStarted(const LevelStarted& e);
    void OnReviveUsed(const ReviveUsed& e);
    void OnLevelFinished(const LevelFinished& e);
    void OnTapDetected(const TapDetected& e);

    EventSubscriptions subscriptions_;
};
