#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// Removes its object a while after any level end.
class DestroyIfGameEnded : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_delay", _delay);
    }

    void Awake() override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void DestroyAll();

    float _delay = 0;  // seconds
    EventSubscriptions subscriptions_;
};
