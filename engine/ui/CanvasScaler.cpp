/*
 * Works out how many pixels one canvas unit covers, and each setter has the canvas on the same
 * object apply the change at once.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // A size without area would give a zero or infinite ratio, whose logarithm is not finite.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For an 800x600 reference on a 1600x900 screen the ratios are 2 and 1.5: Expand takes 1.5
        // so the whole reference fits, Shrink takes 2.
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a 2x wider and a 2x taller screen symmetric around the reference.
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // With ratios 2 and 0.5 and match 0.5, the logs 1 and -1 blend to 0, giving scale 1; a plain
    // average would give 1.25.
    float logScale = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match);
    return std::exp2(logScale);
}

void CanvasScaler::RefreshCanvas() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->Refresh(true);
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    uiScaleMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    scaleFactor = factor;
    RefreshCanvas();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode = mode;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    RefreshCanvas();
}

}  // namespace engine
