/*
 * Builds each tween from a getter, a setter and an end value, wrapped in a ValueTrack and passed
 * to Tween::Custom with the duration and the target. The four functions differ only in the
 * property they read and write. The lambdas hold a plain pointer and do not keep the target alive,
 * which is why the target itself is passed as well.
 */
#include "engine/ui/UITween.h"

#include <memory>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween UITween::Alpha(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Tween::Custom(std::make_unique<ValueTrack<float>>([g] { return g->Alpha(); },
                                                             [g](float a) { g->SetAlpha(a); }, end),
                         duration, g);
}

Tween UITween::Alpha(Graphic& graphic, float end, float duration) {
    Graphic* g = &graphic;
    // The setter reads the colour afresh each time and replaces only its alpha, so a change of
    // red, green or blue made during the tween survives.
    return Tween::Custom(
        std::make_unique<ValueTrack<float>>([g] { return g->GetColor().a; },
                                            [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); }, end),
        duration, g);
}

Tween UITween::AnchoredPosition(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return Tween::Custom(
        std::make_unique<ValueTrack<Vector2>>([r] { return r->AnchoredPosition(); },
                                              [r](Vector2 p) { r->SetAnchoredPosition(p); }, end),
        duration, r);
}

Tween UITween::FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tween::Custom(std::make_unique<ValueTrack<float>>([i] { return i->FillAmount(); },
                                                             [i](float f) { i->SetFillAmount(f); }, end),
                         duration, i);
}

}  // namespace engine
