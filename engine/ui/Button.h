#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A control that notifies its listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& OnClick() { return onClick_; }
    /// Clicks it from code (scripted taps); does nothing when it is not interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void Describe(V& v) {
        Selectable::Describe(v);
    }

private:
    UIEvent<> onClick_;
};

}  // namespace engine
