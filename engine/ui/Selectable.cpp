/*
 * Derives a state from the interactable switch, the canvas groups and the press flag, and shows it
 * as a tint on the target graphic. ApplyState works the tint out afresh on each call, so it can
 * run after any change and on every update.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(GetTransform()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic = g;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors = c;
    ApplyState();
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over a press that is still held.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking whether the control is interactable, so one disabled in mid-press
    // does not stay pressed.
    pressed_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White removes a tint left from an earlier state.
        g->SetTint(Color::White());
        return;
    }
    Color tint = colors.normalColor;
    switch (CurrentState()) {
        case State::Pressed:
            tint = colors.pressedColor;
            break;
        case State::Disabled:
            tint = colors.disabledColor;
            break;
        case State::Normal:
            break;
    }
    g->SetTint(tint * colors.colorMultiplier);
}

}  // namespace engine
