#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/events/EventEnums.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"

/// A tab of the collection screen: turning its toggle on opens the section of its kind. The tabs act as
/// one group: when another section opens, this tab's toggle goes off (quietly), so the open tab can be
/// told apart and every tab can be turned on again.
class CollectionTab : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("type", type);
    }

private:
    void OnCollectionSectionChanged(const CollectionSectionChanged& e);

    ::CollectibleType type = ::CollectibleType::None;
    engine::Ref<engine::Toggle> toggle;  // the first toggle on its object or below
    EventSubscriptions subscriptions_;
};
