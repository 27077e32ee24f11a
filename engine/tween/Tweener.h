#pragma once
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

/// Engine-internal: one property moving from its start to its end over a duration, on its own or as
/// part of a sequence.
class Tweener final : public TweenNode {
public:
    Tweener(std::unique_ptr<TweenTrack> track, float duration, const Object* target);

    void Step(float dt) override;
    void Complete() override;
    float Duration() const override { return duration_; }
    float Elapsed() const override { return static_cast<float>(elapsed_); }

    void SetEase(Ease ease, float overshoot) {
        ease_ = ease;
        overshoot_ = overshoot;
    }
    Ease GetEase() const { return ease_; }
    float Overshoot() const { return overshoot_; }
    void SetOnUpdate(std::function<void()> call) { onUpdate_ = std::move(call); }
    TweenTrack& Track() { return *track_; }

    // Used by a sequence that owns this tween.
    /// Reads the start value; false (and nothing read) when the target is gone.
    bool Begin();
    /// Writes the value `local` seconds after the start.
    void ApplyAt(float local);
    void RunCompleteCallback() { RunOnComplete(); }

private:
    std::unique_ptr<TweenTrack> track_;
    std::function<void()> onUpdate_;
    float duration_;
    double elapsed_ = 0;
    float overshoot_ = DefaultOvershoot;
    Ease ease_ = Ease::OutQuad;
    bool begun_ = false;
};

}  // namespace engine
