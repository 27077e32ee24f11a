#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

/// An on/off control; a click flips it. Its check graphic is shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    /// Sets the value and notifies the listeners when it changed.
    void SetIsOn(bool on);
    /// Sets the value without notifying anyone (loading saved settings into the screen).
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& OnValueChanged() { return onValueChanged_; }
    Graphic* CheckGraphic() const { return graphic.Get(); }
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& data) override;
    void Start() override { ShowCheck(); }

    template <class V>
    void Describe(V& v) {
        Selectable::Describe(v);
        v("isOn", isOn);
        v("graphic", graphic);
    }

private:
    void ShowCheck();

    bool isOn = true;
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged_;
};

}  // namespace engine
