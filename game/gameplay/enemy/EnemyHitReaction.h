#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Makes the enemy's body answer a hit the player lands: every `EnemyGotHit` sets the animator trigger
/// `_trigger`, whose clip (a squash and a lean back) is animation content.
class EnemyHitReaction : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_animator", _animator);
        v("_trigger", _trigger);
    }

    void Awake() override;

private:
    void OnEnemyGotHit(const EnemyGotHit& e);

    engine::Ref<engine::Animator> _animator;
    std::string _trigger = "Hit";
    EventSubscriptions subscriptions_;
};
