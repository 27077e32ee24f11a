/*
 * Holds what all nodes share: the two ways to end, the life tokens and the clock. Both endings
 * release the handle at once, but only Finish runs OnComplete.
 */
#include "engine/tween/TweenNode.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenNode::~TweenNode() {
    if (target_) target_->Release();
    if (link_) link_->Release();
}

void TweenNode::Kill() {
    if (Done()) return;
    killed_ = true;
    ReleaseHandle();
}

// The handle is released before the callback, so inside OnComplete the tween already counts as not
// playing.
void TweenNode::Finish() {
    if (Done()) return;
    finished_ = true;
    ReleaseHandle();
    RunOnComplete();
}

void TweenNode::ReleaseHandle() {
    if (manager && slot != UINT32_MAX) manager->ReleaseSlot(*this);
}

void TweenNode::Hold(LifeToken*& slot, const Object* object) {
    LifeToken* token = object ? object->Token() : nullptr;
    // Acquired before the old token is released, so holding the same object again cannot drop its
    // last reference.
    if (token) token->Acquire();
    if (slot) slot->Release();
    slot = token;
}

void TweenNode::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    lastClock = Clock();  // the next step counts from now on the new clock
}

double TweenNode::Clock() const {
    return unscaled_ ? Time::UnscaledTime() : Time::TimeSinceStart();
}

}  // namespace engine
