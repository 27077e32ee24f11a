#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/screens/Collection.h"
#include "game/ui/screens/CollectionElement.h"

/// The slots of one kind of item. Only the Currency section is open at first; a tab opens another.
class CollectionSection : public engine::Component {
public:
    void Awake() override;
    /// Fills the slots with the collection's items of this section's kind (none without a collection).
    void Initialize(Collection* collection);
    ::CollectibleType Type() const { return type; }
    const std::vector<engine::Ref<::Collectible>>& Collectibles() const { return collectibles; }

    template <class V>
    void Describe(V& v) {
        v("titleText", titleText);
        v("elements", elements);
        v("type", type);
    }

private:
    void OnCollectionSectionChanged(const CollectionSectionChanged& e);
    /// Opens or closes the section; an opened one features its first item (or none).
    void SetOpen(bool open);

    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<CollectionElement>> elements;  // the fixed slots
    ::CollectibleType type = ::CollectibleType::None;
    std::vector<engine::Ref<::Collectible>> collectibles;
    EventSubscriptions subscriptions_;
};
