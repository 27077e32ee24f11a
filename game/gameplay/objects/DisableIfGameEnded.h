#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"

/// A while after any level end, switches off the listed components and stops their timed routines; a
/// revive that continues the level switches them on again and lets them resume (LevelResumable).
class DisableIfGameEnded : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_scripts", _scripts);
        v("_delay", _delay);
    }

    void Awake() override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnReviveUsed(const ReviveUsed& e);
    void DisableAll();

    std::vector<engine::Ref<engine::Component>> _scripts;
    float _delay = 0;  // seconds
    EventSubscriptions subscriptions_;
};
