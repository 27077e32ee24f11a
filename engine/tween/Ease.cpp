#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {
float g_overshootScale = 1;
}

void SetOvershootScale(float scale) {
    g_overshootScale = scale < 0 ? 0 : scale;
}

float OvershootScale() {
    return g_overshootScale;
}

float Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends, so that a finished tween lands on its end value whatever the formula's rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            overshoot *= g_overshootScale;
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InBack:
            overshoot *= g_overshootScale;
            return t * t * ((overshoot + 1) * t - overshoot);
    }
    return t;
}

}  // namespace engine
