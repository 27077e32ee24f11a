/*
 * Drives a Counter from combo events, and hides and resets it at each level start.
 */
#include "game/ui/framework/ComboMultiplierCounter.h"

#include "engine/scene/SceneObject.h"

void ComboMultiplierCounter::Awake() {
    counter = GetComponentInChildren<Counter>(true);
    subscriptions_.Subscribe<ComboMultiplierChanged>(this, &ComboMultiplierCounter::OnComboMultiplierChanged);
    subscriptions_.Subscribe<LevelStarted>(this, &ComboMultiplierCounter::OnLevelStarted);
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& e) {
    // Activation comes before Set, because Counter::Set jumps to the value instead of counting
    // while its object is inactive in the hierarchy.
    GetSceneObject().SetActive(e.ComboMultiplier > 1);
    if (counter) counter->Set(e.ComboMultiplier);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
    GetSceneObject().SetActive(false);  // as for a multiplier of 1
    if (counter) counter->Set(0);
}
