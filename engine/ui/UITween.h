#pragma once
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Tweens of UI properties on the tween facility (same clock, easing and handles as every tween). Each
/// stops silently when its target is destroyed.
class UITween {
public:
    /// Alpha of a canvas group (the panels' fades).
    static Tween Alpha(CanvasGroup& group, float end, float duration);
    /// Alpha of one element's colour (red, green and blue kept).
    static Tween Alpha(Graphic& graphic, float end, float duration);
    static Tween AnchoredPosition(RectTransform& rect, Vector2 end, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
};

}  // namespace engine
