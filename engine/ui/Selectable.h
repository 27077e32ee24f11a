#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

/// Tint colours of a control's target graphic in each state, times a multiplier.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    template <class V>
    void Describe(V& v) {
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

/// Base of the controls: an interactable switch (combined with the canvas groups above), a pressed state
/// and a colour tint of its target graphic (the graphic on its own object unless set).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    /// Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& c);
    State CurrentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    /// Follows interactability changes of the groups above.
    void Update() override { ApplyState(); }

    template <class V>
    void Describe(V& v) {
        v("interactable", interactable);
        v("transition", transition);
        v("targetGraphic", targetGraphic);
        v("colors", colors);
    }

protected:
    void ApplyState();
    bool IsPressed() const { return pressed_; }

private:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool pressed_ = false;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::Selectable::Transition, {{"None", engine::Selectable::Transition::None},
                                                  {"ColorTint", engine::Selectable::Transition::ColorTint}});
