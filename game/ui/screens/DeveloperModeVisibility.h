#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"

/// Keeps its own object active exactly while developer mode is on. The object must be active in the
/// content so that this component wakes and listens; it switches itself off before the first frame.
class DeveloperModeVisibility : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Describe(V&) {}

private:
    void OnSavableChanged(const SavableChanged& e);
    void Refresh();

    EventSubscriptions subscriptions_;
};
