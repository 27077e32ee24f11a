/*
 * Blends the rig's weight around the throw clip. An enemy grab or ThrowingAnimation(Started) fades
 * the weight to 0 over one second and fires the animator's trigger; the clip's SnapHandEvent later
 * fades it back to 1 in 0.9 seconds.
 */
#include "game/gameplay/player/ThrowAnimationController.h"

int ThrowAnimationController::ThrowTrigger() {
    static const int id = engine::Animator::StringToHash("Throw");
    return id;
}

void ThrowAnimationController::Awake() {
    subscriptions_.Subscribe<ObjectGrabbed>(this, &ThrowAnimationController::OnObjectGrabbed);
    subscriptions_.Subscribe<ThrowingAnimation>(this, &ThrowAnimationController::OnThrowingAnimation);
    BindAnimationEvent("SnapHandEvent", [this] { SnapHandEvent(); });
}

void ThrowAnimationController::OnObjectGrabbed(const ObjectGrabbed& e) {
    if (e.Owner == Owner::Enemy) PlayAnimation();
}

void ThrowAnimationController::OnThrowingAnimation(const ThrowingAnimation& e) {
    if (e.State == ThrowingAnimationState::Started) PlayAnimation();
}

void ThrowAnimationController::PlayAnimation() {
    SnapHand(false, 1.0f);
    if (_animator) _animator->SetTrigger(ThrowTrigger());
}

void ThrowAnimationController::SnapHandEvent() {
    SnapHand(true, 0.9f);
}

void ThrowAnimationController::SnapHand(bool on, float seconds) {
    if (!_rig) return;
    // The lambdas capture this copy instead of the component, and each checks it because the rig
    // may be destroyed while the blend runs.
    engine::Ref<engine::Rig> rig = _rig;
    snap_.Kill();  // one blend at a time
    // The start value is read from the rig, so a blend begins at the current weight.
    snap_ = engine::Tween::Float([rig] { return rig ? rig->weight : 0.0f; },
                                 [rig](float w) {
                                     if (rig) rig->weight = w;
                                 },
                                 on ? 1.0f : 0.0f, seconds, rig.Get());
}
