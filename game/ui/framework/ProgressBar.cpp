/*
 * Keeps two values: the target, and the animated value that slider and label show on the way
 * there. Set tweens from the second to the first, and ShowValue applies each step.
 */
#include "game/ui/framework/ProgressBar.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/localization/LocalizationManager.h"

void ProgressBar::Awake() {
    slider = GetComponentInChildren<engine::Slider>(true);
    counter = GetComponentInChildren<Counter>(true);
}

void ProgressBar::Initialize(float newValue) {
    currentValue = newValue;
    animationSequence.Complete();
    // Shown after Complete, which may first have moved the bar to the end of the interrupted
    // tween.
    ShowValue(currentValue);
    if (counter) counter->Initialize(static_cast<int>(newValue));
}

void ProgressBar::Set(float newValue) {
    if (newValue == currentValue || !GetSceneObject().ActiveInHierarchy()) {
        Initialize(newValue);
        OnAnimationFinished();
        return;
    }
    currentValue = newValue;
    // Killed rather than completed, so a change in mid-move continues from the value on screen
    // instead of jumping ahead.
    animationSequence.Kill();
    animationSequence = engine::Sequence::Create().SetLink(*this);
    animationSequence.Append(engine::Tween::FloatFromTo(
        animatedValue, currentValue, animationDuration, [this](float v) { ShowValue(v); }, this));
    animationSequence.AppendCallback([this] { OnAnimationFinished(); });
    if (counter) counter->Set(static_cast<int>(newValue));
}

void ProgressBar::ShowValue(float value) {
    animatedValue = value;
    if (slider) slider->SetValue(value);
    if (!labelCompleted) return;
    // The percentage is relative to the slider's maximum: 30 of 100 gives 30, and 0.5 of 1 gives
    // 50.
    float maximum = slider ? slider->MaxValue() : 1.0f;
    int percent = static_cast<int>(value * 100 / maximum);  // towards zero: 0.999 of 1 is 99
    labelCompleted->SetText(engine::Format(LocalizationManager::Localize("CompletedPctFormat"), percent));
}
