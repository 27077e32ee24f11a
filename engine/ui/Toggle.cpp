/*
 * Stores an on/off value and enables or disables the check graphic to match; clicks go through the
 * notifying setter.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    // Invoked last, so listeners find the value and the graphic already updated.
    onValueChanged_.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

}  // namespace engine
