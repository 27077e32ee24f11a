#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/Panel.h"

/// The consent screen of a fresh install. The home screen and the currency panel wait until it is
/// accepted; once accepted it never shows again on this install.
class PolicyPanel : public Panel {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("acceptButton", acceptButton);
    }

private:
    void OnAcceptClicked();

    engine::Ref<engine::Button> acceptButton;
};
