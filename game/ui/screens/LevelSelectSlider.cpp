#include "game/ui/screens/LevelSelectSlider.h"

#include <algorithm>

#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/foundation/save/SavedValues.h"
#include "game/ui/screens/ControlBinding.h"

namespace {
int LevelIndex() {
    return SavedValues::LevelIndex();
}
}  // namespace

void LevelSelectSlider::Awake() {
    ControlBinding::ValueChanged(slider.Get(), this, &LevelSelectSlider::OnValueChanged);
}

// Showing the saved level is not a choice of the player's: the slider is set without a change report, so
// opening the screen never reloads the level, and the player's first move always counts.
void LevelSelectSlider::OnEnable() {
    if (!slider) return;
    slider->SetValueWithoutNotify(static_cast<float>(SavedValues::SaturatingAdd(LevelIndex(), 1)));
    ShowLevelNumber(static_cast<int>(slider->Value()));
    isInitialized = true;
}

void LevelSelectSlider::OnValueChanged(float value) {
    const int number = static_cast<int>(value);
    ShowLevelNumber(number);
    if (!isInitialized) {
        isInitialized = true;
        return;
    }
    // A slider authored to start at 0 would otherwise store level −1.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(std::max(number - 1, 0));
    LevelTransitionStarted().Invoke();
}

void LevelSelectSlider::ShowLevelNumber(int number) {
    if (levelIndexLabel) levelIndexLabel->SetText(std::to_string(number));
}
