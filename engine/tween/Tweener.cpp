/*
 * Plays one track: the first step reads the start value, later ones add time and write the eased
 * value, and the last finishes the node.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine {

Tweener::Tweener(std::unique_ptr<TweenTrack> track, float duration, const Object* target)
    : track_(std::move(track)), duration_(std::max(0.0f, duration)) {
    SetTarget(target);
}

bool Tweener::Begin() {
    if (!LinkAlive()) return false;
    begun_ = true;
    track_->Begin();
    return true;
}

// Within the tolerance of the end, k is exactly 1, which also avoids dividing by a zero duration.
void Tweener::ApplyAt(float local) {
    bool atEnd = local + kTweenTimeTolerance >= duration_;
    float k = atEnd ? 1.0f : (local <= 0 ? 0.0f : local / duration_);
    track_->Apply(Evaluate(ease_, k, overshoot_), atEnd);
    if (onUpdate_) onUpdate_();
}

void Tweener::Step(float dt) {
    if (!begun_ && !Begin()) {
        Kill();
        return;
    }
    elapsed_ += dt;
    if (elapsed_ + kTweenTimeTolerance >= duration_) elapsed_ = duration_;
    ApplyAt(static_cast<float>(elapsed_));
    // OnUpdate may have killed the tween during ApplyAt, hence the Done test.
    if (!Done() && elapsed_ >= duration_) Finish();
}

void Tweener::Complete() {
    if (Done()) return;
    if (!LinkAlive() || (!begun_ && !Begin())) {
        Kill();
        return;
    }
    elapsed_ = duration_;
    ApplyAt(duration_);
    Finish();
}

}  // namespace engine
