#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"
#include "engine/tween/Tweener.h"

namespace engine {

/// Engine-internal: tweens and callbacks placed on one timeline. Everything that happens during a step
/// happens in time order (ties in the order placed): callbacks run after the tweens have reached their
/// time, a tween that ends at the time another starts ends first, and a tween reads its start value
/// only when its time comes. The timeline is fixed at its first step.
class SequenceNode final : public TweenNode {
public:
    void Step(float dt) override;
    void Complete() override;
    float Duration() const override { return duration_; }
    float Elapsed() const override { return static_cast<float>(position_); }

    /// Building, before the first step. Each returns false once the timeline is fixed.
    bool Insert(float time, std::unique_ptr<Tweener> tween);
    bool Append(std::unique_ptr<Tweener> tween) { return Insert(duration_, std::move(tween)); }
    /// At the start time of the item placed last.
    bool Join(std::unique_ptr<Tweener> tween) { return Insert(lastTime_, std::move(tween)); }
    bool InsertCallback(float time, std::function<void()> call);
    bool AppendCallback(std::function<void()> call) { return InsertCallback(duration_, std::move(call)); }
    bool AppendInterval(float seconds);
    bool Sealed() const { return sealed_; }

private:
    struct Item {
        float time;
        std::unique_ptr<Tweener> tween;  // a tween, or else
        std::function<void()> call;      // a callback
        float End() const { return tween ? time + tween->Duration() : time; }
    };

    void Seal();
    /// Plays from the current position to `target`, event by event.
    void GoTo(double target);
    /// Brings every running tween to time `t`; false when that ended or killed the sequence.
    bool UpdateRunning(double t);
    /// The running tween that ends first at or before `target` (index into running_), or -1.
    int FirstEnding(double target) const;

    std::vector<Item> items_;      // sorted by time once sealed
    std::vector<size_t> running_;  // items whose tween has started and not ended, in start order
    size_t cursor_ = 0;            // first item not yet reached
    double position_ = 0;
    float duration_ = 0;
    float lastTime_ = 0;
    bool sealed_ = false;
};

}  // namespace engine
