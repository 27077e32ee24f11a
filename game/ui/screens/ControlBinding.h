#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

/// Connects a control's notifications to a method of the component that owns the screen. The listener
/// holds the component weakly, so a control that outlives its screen calls nothing.
class ControlBinding {
public:
    template <class C>
    static void Click(engine::Button* button, C* owner, void (C::*method)()) {
        if (!button) return;
        button->OnClick().AddListener([target = engine::Ref<C>(owner), method] {
            if (C* c = target.Get()) (c->*method)();
        });
    }

    template <class C, class Arg, class Control>
    static void ValueChanged(Control* control, C* owner, void (C::*method)(Arg)) {
        if (!control) return;
        control->OnValueChanged().AddListener([target = engine::Ref<C>(owner), method](Arg value) {
            if (C* c = target.Get()) (c->*method)(value);
        });
    }
};
