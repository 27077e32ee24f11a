#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Ends a level's aftermath in a scene that has no level summary and no revive screen yet: a won level
/// advances the saved level index at once (as the summary does) and, `_delay` seconds later, finishes
/// the summary; a lost one declines the revive after the same delay. Either hands the screen to the
/// transition. A scene with those screens leaves this component out.
class LevelEndStandIn : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("_delay", _delay);
    }

private:
    void OnLevelFinished(const LevelFinished& e);

    float _delay = 1.5f;  // seconds the finished level stays on screen
    EventSubscriptions subscriptions_;
};
