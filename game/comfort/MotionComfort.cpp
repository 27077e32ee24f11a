/*
 * Answers how strong an effect may be, reading the saved toggle on each call and giving a neutral
 * result when it is off. Callers pull flash and shake values as they need them, while overshoot is
 * pushed into the tween engine, so a changed setting reaches tweens through Apply.
 */
#include "game/comfort/MotionComfort.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/EngineContext.h"
#include "engine/tween/Ease.h"
#include "game/comfort/MotionComfortSettings.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

std::deque<double>& MotionComfort::Flashes() {
    struct Counted {
        std::deque<double> flashes;
    };
    // The list is kept in the current engine context, not in a static of this class.
    return engine::EngineContext::Current().Get<Counted>().flashes;
}

const MotionComfortSettings& MotionComfort::Settings() {
    static const MotionComfortSettings defaults;
    const auto* loaded = engine::AssetDatabase::Load<MotionComfortSettings>(kSettings);
    return loaded ? *loaded : defaults;
}

bool MotionComfort::Enabled() {
    return GameSettings::Default().Get<ReducedMotionSettingSavable>()->Value();
}

void MotionComfort::SetEnabled(bool reduce) {
    GameSettings::Default().Get<ReducedMotionSettingSavable>()->SetValue(reduce);
    Apply();
}

void MotionComfort::Apply() {
    engine::SetOvershootScale(OvershootScale());
}

float MotionComfort::FlashAlpha(float alpha) {
    return Enabled() ? alpha * Settings()._flashAlphaScale : alpha;
}

bool MotionComfort::AllowFlash(double now) {
    if (!Enabled()) return true;
    while (!Flashes().empty() && now - Flashes().front() >= 1.0) Flashes().pop_front();
    // A refused flash is not counted. With a limit of 3 and flashes at 0.0, 0.4 and 0.8, one at
    // 0.9 is refused, while one at 1.0 passes because the first has just been dropped.
    if (static_cast<int>(Flashes().size()) >= Settings()._flashesPerSecond) return false;
    Flashes().push_back(now);
    return true;
}

float MotionComfort::ShakeScale() {
    return Enabled() ? Settings()._shakeScale : 1.0f;
}

float MotionComfort::OvershootScale() {
    return Enabled() ? Settings()._overshootScale : 1.0f;
}

void MotionComfort::Reset() {
    Flashes().clear();
}
