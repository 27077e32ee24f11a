#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/framework/Panel.h"

/// The consent screen of a fresh install. The home screen and the currency panel wait until it is
/// accepted; once accepted it never shows again on this install. It closes on the consent itself
/// (`PolicyAccepted`), so a consent given by another way (a script, a test) does not leave it covering
/// the home screen.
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
    void OnPolicyAccepted(const PolicyAccepted& e);

    engine::Ref<engine::Button> acceptButton;
    EventSubscriptions subscriptions_;
};
