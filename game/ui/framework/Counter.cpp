/*
 * Keeps two numbers: the target value and the one on the label. Set starts a sequence that moves
 * the second to the first through ShowValue; Initialize makes them equal at once.
 */
#include "game/ui/framework/Counter.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/foundation/localization/LocalizationManager.h"

void Counter::Awake() {
    counter = GetComponentInChildren<engine::Text>(true);
    if (counter) formatString = LocalizationManager::Localize(counter->GetText());
}

void Counter::Initialize(int newValue) {
    currentValue = newValue;
    // Completed before ShowValue, so the new value is written last.
    animationSequence.Complete();
    ShowValue(currentValue);
}

void Counter::Set(int newValue) {
    if (newValue == currentValue || !GetSceneObject().ActiveInHierarchy()) {
        Initialize(newValue);
        return;
    }
    currentValue = newValue;
    // Killed, not completed, so the next count goes on from the number shown: stopped at 14 on the
    // way to 20, Set(30) counts from 14.
    animationSequence.Kill();
    animationSequence = engine::Sequence::Create().SetLink(*this);
    animationSequence.Append(engine::Tween::IntFromTo(
        animatedValue, currentValue, animationDuration, [this](int v) { ShowValue(v); }, this));
    if (!counter) return;
    engine::Transform& label = counter->GetTransform();
    // Inserted at 0, the growth runs alongside the count; the shrink is appended after it.
    animationSequence.Insert(
        0, engine::Tween::Scale(label, scale, scaleDuration).SetEase(engine::Ease::OutCubic));
    animationSequence.Append(
        engine::Tween::Scale(label, 1.0f, scaleDuration).SetEase(engine::Ease::OutCubic));
}

void Counter::ShowValue(int value) {
    animatedValue = value;
    if (counter) counter->SetText(engine::Format(formatString, value));
}
