#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/framework/Panel.h"

/// The always-visible currency display (a currency counter in its content). It appears once the policy
/// is accepted and stays on screen from then on.
class CurrencyPanel : public Panel {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
    }

private:
    void OnPolicyAccepted(const PolicyAccepted& e);

    EventSubscriptions subscriptions_;
};
