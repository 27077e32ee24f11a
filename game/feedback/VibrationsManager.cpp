#include "game/feedback/VibrationsManager.h"

#include "engine/platform/Haptics.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

namespace {
// The engine's haptic types come in the same order as VibrationType, which adds None at the end.
static_assert(static_cast<int>(VibrationType::Selection) == static_cast<int>(engine::HapticType::Selection));
static_assert(static_cast<int>(VibrationType::HeavyImpact) ==
              static_cast<int>(engine::HapticType::HeavyImpact));
}  // namespace

void VibrationsManager::Awake() {
    subscriptions_.Subscribe<VibrationRequested>(this, &VibrationsManager::OnVibrationRequested);
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& e) {
    if (!GameSettings::Default().Get<VibrationsSettingSavable>()->Value()) return;
    int type = static_cast<int>(e.VibrationType);
    if (type < 0 || type >= static_cast<int>(engine::AllHapticTypes.size()))
        return;  // None (or a bad number)
    engine::Haptics::Play(static_cast<engine::HapticType>(type));
}
