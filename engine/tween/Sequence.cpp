/*
 * Builds a timeline through a handle: Create registers a SequenceNode with the current
 * TweenManager, and each building call finds that node, checks that it may still change and passes
 * the item on. Tweens are first taken out of their manager, so that the sequence alone owns and
 * steps them. A refused call leaves the timeline as it was and still returns the handle, so a
 * chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceNode.h"

namespace engine {

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Error("[Sequence] No application is running; the sequence is dropped");
        return Sequence();
    }
    return Sequence(manager->Add(std::make_unique<SequenceNode>()));
}

SequenceNode* Sequence::Building() const {
    // A handle with no node yields null here without a log entry, and the callers then do nothing.
    auto* node = dynamic_cast<SequenceNode*>(Node());
    if (node && node->Sealed()) {
        Log::Error("[Sequence] A sequence cannot change once it has started playing");
        return nullptr;
    }
    return node;
}

std::unique_ptr<Tweener> Sequence::Take(const Tween& tween) const {
    TweenManager* manager = TweenManager::FromSerial(tween.Id().manager);
    TweenNode* node = manager ? manager->Resolve(tween.Id()) : nullptr;
    if (!node) return nullptr;  // never was, or already done: nothing to place
    // A sequence is refused too, since its node is not a Tweener.
    if (!dynamic_cast<Tweener*>(node) || node->stepped) {
        Log::Error("[Sequence] Only a tween that has not started playing can be put into a sequence");
        return nullptr;
    }
    std::unique_ptr<TweenNode> owned = manager->Detach(tween.Id());
    // The cast was checked above; release passes ownership to the new pointer without destroying
    // the node.
    return std::unique_ptr<Tweener>(static_cast<Tweener*>(owned.release()));
}

Sequence& Sequence::Append(Tween tween) {
    // Building comes before Take, so a sealed sequence leaves the tween with its manager.
    if (SequenceNode* s = Building())
        if (auto t = Take(tween)) s->Append(std::move(t));
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (SequenceNode* s = Building())
        if (auto t = Take(tween)) s->Join(std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (SequenceNode* s = Building())
        if (auto t = Take(tween)) s->Insert(time, std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceNode* s = Building()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    if (SequenceNode* s = Building()) s->AppendCallback(std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> call) {
    if (SequenceNode* s = Building()) s->InsertCallback(time, std::move(call));
    return *this;
}

}  // namespace engine
