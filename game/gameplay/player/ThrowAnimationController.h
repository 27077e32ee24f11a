#pragma once
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// The enemy's throw animation: the hand lets go of its rig, the animator's throw plays, and the clip's
/// event snaps the hand back on.
class ThrowAnimationController : public engine::Component, public engine::AnimationEventReceiver {
public:
    template <class V>
    void Describe(V& v) {
        v("_rig", _rig);
        v("_animator", _animator);
    }

    void Awake() override;

    void PlayAnimation();
    /// Called by the throw clip's animation event.
    void SnapHandEvent();

    static int ThrowTrigger();

private:
    void OnObjectGrabbed(const ObjectGrabbed& e);
    void OnThrowingAnimation(const ThrowingAnimation& e);
    void SnapHand(bool on, float seconds);

    engine::Ref<engine::Rig> _rig;  // its weight blends the hand snapping
    engine::Ref<engine::Animator> _animator;
    engine::Tween snap_;
    EventSubscriptions subscriptions_;
};
