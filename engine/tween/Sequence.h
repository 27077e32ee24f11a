#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceNode;

/// A handle to a timeline of tweens and callbacks. Build it right after Create (it starts at the next
/// tween step, and its timeline is fixed from then on); a tween put into it is played by it and its own
/// handle stops being playing. A sequence that ends with no time left (zero length) ends at its first
/// step, never inside the call that made it.
///   Sequence s = Sequence::Create().SetLink(*this);
///   s.Insert(0, Tween::Scale(t, 1.0f, d).SetEase(Ease::OutBack, overshoot)).AppendCallback([this] {
///   OnShow(); });
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    /// At the end of everything placed so far.
    Sequence& Append(Tween tween);
    /// At the start time of the item placed last.
    Sequence& Join(Tween tween);
    /// At `time` seconds from the start.
    Sequence& Insert(float time, Tween tween);
    /// Moves the end on by `seconds`.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float time, std::function<void()> call);

    Sequence& OnComplete(std::function<void()> call) {
        Tween::OnComplete(std::move(call));
        return *this;
    }
    Sequence& SetLink(const Object& owner) {
        Tween::SetLink(owner);
        return *this;
    }
    Sequence& SetUnscaledTime(bool unscaled = true) {
        Tween::SetUnscaledTime(unscaled);
        return *this;
    }

private:
    explicit Sequence(TweenId id) : Tween(id) {}
    SequenceNode* Building() const;
    std::unique_ptr<Tweener> Take(const Tween& tween) const;
};

}  // namespace engine
