#pragma once

namespace engine {

/// Shapes of a tween's progress over time. OutQuad is the default of every tween.
enum class Ease { Linear, InSine, OutQuad, OutCubic, OutBack, InBack };

/// The overshoot the Back easings use unless a tween gives its own (about 10 % past the end).
inline constexpr float DefaultOvershoot = 1.70158f;

/// Eased progress for linear progress t in [0, 1]. Back easings leave [0, 1] in between, by an amount
/// that grows with `overshoot`; every easing gives exactly 0 at t <= 0 and exactly 1 at t >= 1.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

/// Multiplies every Back easing's overshoot (1 by default; 0 lands without passing the end). The game's
/// reduce-motion setting damps UI overshoot with it.
void SetOvershootScale(float scale);
float OvershootScale();

}  // namespace engine
