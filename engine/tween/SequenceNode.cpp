/*
 * Plays tweens and callbacks from one list of items. Building calls fill the list and stretch the
 * duration; the first Step or Complete seals and sorts it, after which GoTo walks it event by
 * event. A cursor marks the next item to start, and running_ holds the indices of tweens under
 * way. User code can end the sequence from within, so Done() is checked again after it has run.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/tween/TweenNode.h"

namespace engine {

bool SequenceNode::Insert(float time, std::unique_ptr<Tweener> tween) {
    if (sealed_ || !tween) return false;
    time = std::max(0.0f, time);
    Item item{time, std::move(tween), {}};
    // Read before the move below, since End() needs the tween that item still holds.
    duration_ = std::max(duration_, item.End());
    lastTime_ = time;
    items_.push_back(std::move(item));
    return true;
}

bool SequenceNode::InsertCallback(float time, std::function<void()> call) {
    if (sealed_) return false;
    time = std::max(0.0f, time);
    duration_ = std::max(duration_, time);
    lastTime_ = time;
    items_.push_back({time, nullptr, std::move(call)});
    return true;
}

bool SequenceNode::AppendInterval(float seconds) {
    if (sealed_) return false;
    // Only the end moves. After a 1 s tween at 0 and an interval of 0.5, Append places at 1.5 but
    // Join still at 0.
    duration_ += std::max(0.0f, seconds);
    return true;
}

void SequenceNode::Seal() {
    if (sealed_) return;
    sealed_ = true;
    // Stable, so items with equal times keep the order they were placed in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.time < b.time; });
    // Room for every tween at once, so that playing never allocates.
    running_.reserve(items_.size());
}

void SequenceNode::Step(float dt) {
    Seal();
    double target = position_ + dt;
    // Snaps to the end when within the tolerance, so a rounding shortfall does not cost another
    // step.
    GoTo(target + kTweenTimeTolerance >= duration_ ? duration_ : target);
    if (!Done() && position_ >= duration_) Finish();
}

void SequenceNode::Complete() {
    if (Done()) return;
    // If the link is gone, the rest of the timeline is not played.
    if (!LinkAlive()) {
        Kill();
        return;
    }
    Seal();
    GoTo(duration_);
    Finish();
}

int SequenceNode::FirstEnding(double target) const {
    int first = -1;
    float firstEnd = 0;
    for (size_t r = 0; r < running_.size(); ++r) {
        float end = items_[running_[r]].End();
        // The strict comparison lets the tween that started first win when two end together.
        if (end <= target + kTweenTimeTolerance && (first < 0 || end < firstEnd)) {
            first = static_cast<int>(r);
            firstEnd = end;
        }
    }
    return first;
}

bool SequenceNode::UpdateRunning(double t) {
    // A tween whose target is gone drops out silently.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [this](size_t i) { return !items_[i].tween->LinkAlive(); }),
                   running_.end());
    for (size_t r = 0; r < running_.size(); ++r) {
        const Item& item = items_[running_[r]];
        // Tweens run on their own clock: at sequence time 2, one placed at 1.5 is applied at 0.5.
        item.tween->ApplyAt(static_cast<float>(t - item.time));
        if (Done()) return false;  // a setter ended the sequence
    }
    return true;
}

void SequenceNode::GoTo(double target) {
    // Callbacks may kill or complete this sequence (completing it plays the rest from inside the
    // callback); every piece of state is up to date before user code runs, and Done() stops this loop.
    while (!Done()) {
        int ending = FirstEnding(target);
        bool starting = cursor_ < items_.size() && items_[cursor_].time <= target + kTweenTimeTolerance;
        // At equal times the ending goes first: with one tween over 0 to 1 and another placed at
        // 1, the first finishes before the second reads its start value.
        if (starting && (ending < 0 || items_[cursor_].time < items_[running_[ending]].End())) {
            // The cursor moves on before any user code, so a callback that completes the sequence
            // does not meet its own item again.
            size_t index = cursor_++;
            float time = items_[index].time;
            if (!UpdateRunning(time)) return;
            // The tolerance can admit an event slightly past the target, so max keeps the position
            // from moving back afterwards.
            position_ = std::max<double>(position_, time);
            Item& item = items_[index];
            if (!item.tween) {
                if (item.call) item.call();
            } else if (item.tween->Begin()) {
                running_.push_back(index);
                item.tween->ApplyAt(0);
            }
        } else if (ending >= 0) {
            // Keeps the item index, not the slot in running_, because UpdateRunning may erase
            // entries and shift the slots.
            size_t index = running_[ending];
            float end = items_[index].End();
            if (!UpdateRunning(end)) return;
            position_ = std::max<double>(position_, end);
            auto it = std::find(running_.begin(), running_.end(), index);
            if (it == running_.end()) continue;  // its target went away meanwhile
            // Removed before its callback, so completing the sequence from there cannot end this
            // tween twice.
            running_.erase(it);
            items_[index].tween->RunCompleteCallback();
        } else {
            break;
        }
    }
    // No events are left up to the target; the running tweens cover the remaining stretch.
    if (Done() || !UpdateRunning(target)) return;
    position_ = std::max(position_, target);
}

}  // namespace engine
