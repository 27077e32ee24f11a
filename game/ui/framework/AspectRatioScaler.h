#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaler.h"

/// On a screen relatively narrower than the canvas scaler's reference resolution, enlarges that
/// resolution so the whole layout fits across the width; a wider screen keeps it as authored. Follows
/// the screen's shape every frame and raises ReferenceResolutionChanged after each change (always on the
/// first frame).
class AspectRatioScaler : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    void Rescale();

    engine::CanvasScaler* canvasScaler = nullptr;
    engine::Vector2 referenceResolution;
    float referenceAspectRatio = 0;
    float currentAspectRatio = 0;
};
