#include "engine/render/ScreenTint.h"

#include <algorithm>

namespace engine {

ScreenTint ScreenTint::Then(const Color& layer) const {
    const float a = std::clamp(layer.a, 0.0f, 1.0f);
    if (a <= 0) return *this;
    // x (1 - b) + C b, then (1 - a) over that plus D a: x (1 - b)(1 - a) + C b (1 - a) + D a.
    const float b = color.a;
    const float strength = 1 - (1 - b) * (1 - a);
    const float kept = b * (1 - a) / strength, laid = a / strength;
    return {Color(color.r * kept + layer.r * laid, color.g * kept + layer.g * laid,
                  color.b * kept + layer.b * laid, strength)};
}

}  // namespace engine
