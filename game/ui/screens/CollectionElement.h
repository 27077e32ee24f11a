#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/screens/Collectible.h"

/// One slot of the collection screen: the item's picture, white when unlocked and tinted with a lock when
/// not; a click features it, and a border marks the featured item.
class CollectionElement : public engine::Component, public engine::IPointerClickHandler {
public:
    void Awake() override;
    /// Shows `item` (none hides the slot).
    void Initialize(engine::Ref<::Collectible> item);
    void Refresh();
    void OnPointerClick(engine::PointerEventData& data) override;
    ::Collectible* Item() const { return collectible.Get(); }
    engine::Image* LockIcon() const { return lockIcon.Get(); }

    template <class V>
    void Describe(V& v) {
        v("previewImage", previewImage);
        v("lockIcon", lockIcon);
        v("lockedColor", lockedColor);
        v("featuredBorder", featuredBorder);
    }

private:
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);

    engine::Ref<engine::Image> previewImage;
    engine::Ref<engine::Image> lockIcon;
    engine::Color lockedColor{0.2f, 0.2f, 0.25f, 1};
    engine::Ref<engine::Image> featuredBorder;
    engine::Ref<::Collectible> collectible;
    EventSubscriptions subscriptions_;
};
