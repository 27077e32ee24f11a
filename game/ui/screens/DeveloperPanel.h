#pragma once
#include "engine/scene/FieldVisitor.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"

/// The developer tools screen (level select, data wipe); shown on request, hidden on the way home.
class DeveloperPanel : public Panel {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
    }

private:
    void OnDeveloperPanelRequested(const DeveloperPanelRequested& e);
    void OnBackToHomeRequested(const BackToHomeRequested& e);

    EventSubscriptions subscriptions_;
};
