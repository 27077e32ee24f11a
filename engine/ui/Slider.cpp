/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer positions become a fraction of the track, then a value, and end in Set like the other
 * value changes. Set clamps, updates the visuals and only then notifies, so listeners see the
 * slider already moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect = r;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::Clamped(float v) const {
    // Ordering the bounds lets a range run backwards, such as 10 to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute, so it counts as 0.
    return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    // Compared after clamping and rounding, so dragging on past the end of the track does not
    // notify again.
    bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        // The fill covers the whole track except along the slider's axis: at n = 0.3 it spans 0 to
        // 0.3, or 0.7 to 1 when reversed.
        Vector2 lo{0, 0}, hi{1, 1};
        if (Reversed())
            (axis == 0 ? lo.x : lo.y) = 1 - n;
        else
            (axis == 0 ? hi.x : hi.y) = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors meet at the value along the axis, so the handle's length there comes from
        // its size delta alone.
        Vector2 lo{0, 0}, hi{1, 1};
        float at = Reversed() ? 1 - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    // The handle (or fill) moves inside its parent, so that parent's rectangle is the track.
    RectTransform* track = nullptr;
    if (handleRect) track = RectTransform::Of(handleRect->Parent());
    if (!track && fillRect) track = RectTransform::Of(fillRect->Parent());
    if (!track) track = RectTransform::Of(&GetTransform());
    Vector2 local;
    if (!track || !track->ScreenPointToLocal(screen, local)) return;
    engine::Rect r = track->GetRect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Local x starts at r.x, not 0: in a track from -100 with width 200, x = 50 gives 0.75.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // Runs first because it sets the pressed flag that OnDrag requires.
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || !IsPressed()) return;
    UpdateFromPointer(data.position);
}

}  // namespace engine
