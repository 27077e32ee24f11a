/*
 * Rocks the object about z between minus and plus a reach that is recomputed every frame, and sets
 * it upright on Stop.
 */
#include "game/ui/framework/UIShakeAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/comfort/MotionComfort.h"

void UIShakeAnimation::Update() {
    if (!isPlaying) return;
    const float reach = limit * MotionComfort::ShakeScale();  // reduce motion rocks less far
    float next = currentRotation + speed * engine::Time::UnscaledDeltaTime() * direction;
    currentRotation = std::max(-reach, std::min(next, reach));
    GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, currentRotation));
    // The clamp lands exactly on the reach, so this test, true only for a zero difference, still
    // catches each turning point.
    if (std::fabs(std::fabs(currentRotation) - reach) < std::numeric_limits<float>::denorm_min())
        direction = -direction;
}

void UIShakeAnimation::Stop() {
    UIAnimation::Stop();
    GetTransform().SetRotation(engine::Quaternion::Identity());
}
