/*
 * Compares the screen's aspect ratio with the last one each frame and rescales the canvas only
 * when it differs.
 */
#include "game/ui/framework/AspectRatioScaler.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InterfaceEvents.h"

void AspectRatioScaler::Awake() {
    canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) return;
    referenceResolution = canvasScaler->ReferenceResolution();
    referenceAspectRatio = referenceResolution.x / referenceResolution.y;
}

void AspectRatioScaler::Update() {
    float a = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (a == currentAspectRatio) return;
    currentAspectRatio = a;
    Rescale();
    ReferenceResolutionChanged().Invoke();
}

void AspectRatioScaler::Rescale() {
    if (!canvasScaler) return;
    // With a 1080 x 1920 reference (0.5625), a 0.45 screen gives 1.25 and 1350 x 2400. The
    // authored resolution is what gets multiplied, so repeated changes do not add up.
    float f = std::max(referenceAspectRatio / currentAspectRatio, 1.0f);
    canvasScaler->SetReferenceResolution(referenceResolution * f);
}
