/*
 * Turns the screen's safe rectangle into offsets on this object's rectangle. Awake only looks up
 * the scaler and rectangle and subscribes; the insets are computed when a resolution event
 * arrives.
 */
#include "game/ui/framework/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

void SafeArea::Awake() {
    canvasScaler = GetComponentInParent<engine::CanvasScaler>();
    rectTransform = dynamic_cast<engine::RectTransform*>(&GetTransform());
    subscriptions_.Subscribe<ReferenceResolutionChanged>(this, &SafeArea::OnReferenceResolutionChanged);
}

void SafeArea::OnReferenceResolutionChanged(const ReferenceResolutionChanged&) {
    Rescale();
}

void SafeArea::Rescale() {
    if (!rectTransform || !canvasScaler) return;
    engine::Canvas* canvas = canvasScaler->GetComponent<engine::Canvas>();
    if (!canvas) return;
    // The canvas follows its scaler at once, so its factor already includes the aspect rescale.
    float pixelsPerUnit = canvas->ScaleFactor();
    // Guards the divisions below against a zero scale.
    if (pixelsPerUnit <= 0) return;
    engine::ScreenRect safe = engine::Screen::SafeArea();
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    rectTransform->SetOffsetMin(engine::Vector2(safe.x, safe.y) / pixelsPerUnit);
    // The far margins are negative offsets: height 2340 with a safe area of 2220 starting at 60
    // leaves 60 pixels, which at scale 2 becomes -30.
    rectTransform->SetOffsetMax(engine::Vector2(-(w - safe.width - safe.x), -(h - safe.height - safe.y)) /
                                pixelsPerUnit);
}
