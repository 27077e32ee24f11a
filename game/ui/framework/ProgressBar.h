#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/Counter.h"

/// Drives the first slider on its object or below it, an optional "completed" percentage label and an
/// optional counter; moves to a new value and calls OnAnimationFinished when it arrives.
class ProgressBar : public engine::Component {
public:
    void Awake() override;

    /// Shows `newValue` at once.
    void Initialize(float newValue);
    /// Moves from the value shown now to `newValue`; jumps (and still calls OnAnimationFinished) when
    /// nothing changes or the bar is not on screen.
    void Set(float newValue);

    float CurrentValue() const { return currentValue; }
    float AnimatedValue() const { return animatedValue; }

    template <class V>
    void Describe(V& v) {
        v("animationDuration", animationDuration);
        v("labelCompleted", labelCompleted);
    }

protected:
    virtual void OnAnimationFinished() {}

private:
    void ShowValue(float value);

    float animationDuration = 0.5f;
    engine::Ref<engine::Text> labelCompleted;
    engine::Slider* slider = nullptr;
    Counter* counter = nullptr;
    engine::Sequence animationSequence;
    float animatedValue = 0;
    float currentValue = 0;
};
