#pragma once
#include "engine/core/Vector3.h"

/// Rules of throws that come back at the camera.
namespace ScreenThrowRules {

/// A throw goes backwards (towards the camera) when its force points against world forward; a force
/// exactly across it does not.
inline bool IsBackward(const engine::Vector3& force) {
    return engine::Vector3::Dot(force, engine::Vector3::Forward()) < 0;
}

/// The screen point a backward throw lands on, from draws x in [0, W/2) and y in [0, H): a throw to the
/// right lands in the right half, any other (straight back included) in the left half.
inline engine::Vector3 FacePoint(const engine::Vector3& force, int screenWidth, int drawX, int drawY) {
    int x = drawX;
    if (engine::Vector3::Dot(force, engine::Vector3::Right()) > 0) x += screenWidth / 2;
    return engine::Vector3(static_cast<float>(x), static_cast<float>(drawY), 0);
}

}  // namespace ScreenThrowRules
