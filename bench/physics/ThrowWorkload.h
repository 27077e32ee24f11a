#pragma once
#include <cmath>

#include "engine/core/Vector3.h"

// The benchmark scene, shared by both halves: a static floor 20 x 1 x 30 m (top face y = 0), a
// standing capsule (r 0.4 m, 1.8 m tall) 6 m ahead, and every 30 steps a 0.3 kg ball (r 0.15 m)
// thrown at it with an impulse; balls go once below y = -5 or 8 s old. 3000 steps of 1/60 s.
namespace bench {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 3000;
constexpr int kThrowEvery = 30;
constexpr float kBallRadius = 0.15f;
constexpr float kBallMass = 0.3f;
constexpr float kBallLife = 8.0f;
constexpr float kKillHeight = -5.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 1.8f;
const engine::Vector3 kFloorPosition{0, -0.5f, 0};
const engine::Vector3 kFloorSize{20, 1, 30};
const engine::Vector3 kCapsulePosition{0, 0.9f, 6};
const engine::Vector3 kThrowFrom{0, 1, 0};

/// The impulse of throw number `n` (N*s): about 15 m/s at the capsule, aimed a little left and right.
inline engine::Vector3 ThrowImpulse(int n) {
    float side = 0.15f * std::sin(n * 1.7f);
    return engine::Vector3{side, 1.0f, 4.5f};
}

// Settings both halves share so they simulate the same bodies the same way.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.1f;
constexpr float kAngularDrag = 0.05f;

}  // namespace bench
