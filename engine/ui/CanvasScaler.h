#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

/// Chooses the scale of a canvas from the screen size: a constant factor, or a factor that fits a
/// reference resolution to the screen. Sits on the canvas object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    /// Screen pixels per canvas unit in constant pixel size mode.
    float ConstantScaleFactor() const { return scaleFactor; }
    void SetConstantScaleFactor(float factor);
    /// The resolution the layout was authored for (reference units).
    Vector2 ReferenceResolution() const { return referenceResolution; }
    /// Takes effect at once: the canvas lays out again.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height, between them a logarithmic blend.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per reference unit for a screen of this size.
    float ComputeScaleFactor(Vector2 screenPixels) const;

    void OnEnable() override { RefreshCanvas(); }
    void OnDisable() override { RefreshCanvas(); }

    template <class V>
    void Describe(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

private:
    void RefreshCanvas();

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::CanvasScaler::ScaleMode,
                 {{"ConstantPixelSize", engine::CanvasScaler::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize}});
SPLAT_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode,
                 {{"MatchWidthOrHeight", engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", engine::CanvasScaler::ScreenMatchMode::Expand},
                  {"Shrink", engine::CanvasScaler::ScreenMatchMode::Shrink}});
