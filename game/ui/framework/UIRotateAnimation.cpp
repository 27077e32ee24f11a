/*
 * Adds speed times unscaled frame time to an angle and applies it about z, so a changed time scale
 * leaves the spin alone.
 */
#include "game/ui/framework/UIRotateAnimation.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

void UIRotateAnimation::Update() {
    if (!isPlaying) return;
    currentRotation += speed * engine::Time::UnscaledDeltaTime();
    GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, currentRotation));
}
