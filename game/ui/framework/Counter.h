#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

/// Shows a whole number in a localized format on the first label on its object or below it, and counts
/// to a new value with a short punch of the label's scale. The label's authored text is the format's
/// localization key ("{0}" receives the number).
class Counter : public engine::Component {
public:
    void Awake() override;

    /// Shows `newValue` at once.
    void Initialize(int newValue);
    /// Counts from the number shown now to `newValue`; jumps when nothing changes or the counter is not
    /// on screen.
    void Set(int newValue);

    int CurrentValue() const { return currentValue; }
    int AnimatedValue() const { return animatedValue; }
    engine::Text* Label() const { return counter; }

    template <class V>
    void Describe(V& v) {
        v("animationDuration", animationDuration);
        v("scaleDuration", scaleDuration);
        v("scale", scale);
    }

protected:
    float animationDuration = 0.5f;
    float scaleDuration = 0.15f;
    float scale = 1.1f;

private:
    void ShowValue(int value);

    engine::Text* counter = nullptr;
    std::string formatString;
    engine::Sequence animationSequence;
    int animatedValue = 0;
    int currentValue = 0;
};
