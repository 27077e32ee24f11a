/*
 * Maps linear progress to eased progress with one closed formula per shape. The Back shapes also
 * multiply their overshoot by a scale kept in the current EngineContext, read anew at each
 * evaluation.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {
struct Overshoot {
    float scale = 1;
};
}  // namespace

void SetOvershootScale(float scale) {
    // A negative scale is stored as 0.
    EngineContext::Current().Get<Overshoot>().scale = scale < 0 ? 0 : scale;
}

float OvershootScale() {
    return EngineContext::Current().Get<Overshoot>().scale;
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
            overshoot *= OvershootScale();
            float u = t - 1;
            // With overshoot 0 this is u * u * u + 1, the same as OutCubic.
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InBack:
            overshoot *= OvershootScale();
            // Dips below 0 first: t = 0.5 with overshoot 1.70158 gives about -0.088.
            return t * t * ((overshoot + 1) * t - overshoot);
    }
    return t;
}

}  // namespace engine
