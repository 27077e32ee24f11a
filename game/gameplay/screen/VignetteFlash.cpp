/*
 * Animates the alpha of the Image on the same object along a curve, started by the screen-clearing
 * event. PlayAnimation rewinds the timer, and Update advances it and writes the alpha until the
 * duration is reached.
 */
#include "game/gameplay/screen/VignetteFlash.h"

#include "engine/core/Time.h"
#include "game/comfort/MotionComfort.h"

void VignetteFlash::OnEnable() {
    subscriptions_.Subscribe<ScreenClearSplats>(this, &VignetteFlash::OnScreenClearSplats);
    image = GetComponent<engine::Image>();
    currentTime = 0;
    // Shows the curve's starting alpha at once instead of whatever the image held before.
    ApplyAlpha();
}

void VignetteFlash::OnDisable() {
    subscriptions_.RemoveAll();
}

void VignetteFlash::PlayAnimation() {
    // A refused request leaves a flash already running undisturbed.
    if (!MotionComfort::AllowFlash(engine::Time::RealtimeSinceStartup()))
        return;  // too many flashes this second
    isAnimPlaying = true;
    currentTime = 0;
}

void VignetteFlash::Update() {
    if (!isAnimPlaying) return;
    currentTime += engine::Time::DeltaTime();
    // The flag falls before ApplyAlpha, so the final step is still drawn.
    if (animDuration <= currentTime) isAnimPlaying = false;
    ApplyAlpha();
}

void VignetteFlash::ApplyAlpha() {
    if (!image || !alphaOverTime) return;
    // A zero duration shows the end of the curve rather than dividing by zero.
    const float t = animDuration > 0 ? currentTime / animDuration : 1.0f;
    engine::Color color = image->GetColor();
    color.a = MotionComfort::FlashAlpha(alphaOverTime->Value.Evaluate(t));
    image->SetColor(color);
}
