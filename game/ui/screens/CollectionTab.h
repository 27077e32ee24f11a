#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/events/EventEnums.h"

/// A tab of the collection screen: turning its toggle on opens the section of its kind.
class CollectionTab : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("type", type);
    }

private:
    ::CollectibleType type = ::CollectibleType::None;
    engine::Ref<engine::Toggle> toggle;  // the first toggle on its object or below
};
