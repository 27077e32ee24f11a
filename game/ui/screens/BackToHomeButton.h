#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Leaves what is on screen, through the button on its object: during a level (from its request until
/// its transition has finished, summary, reward and revive screens included) it exits the level;
/// otherwise it asks for the home screen.
class BackToHomeButton : public engine::Component {
public:
    void Awake() override;
    bool IsLevel() const { return isLevel; }

private:
    void OnClick();
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelTransitionFinished(const LevelTransitionFinished& e);

    bool isLevel = false;
    EventSubscriptions subscriptions_;
};
