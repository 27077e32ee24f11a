/*
 * Declares a panel that is opened, closed and updated by events and keeps references to the
 * elements it fills.
 */
#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/ui/framework/Panel.h"
#include "game/ui/screens/CollectionElement.h"
#include "game/ui/screens/CollectionSection.h"

/// The collection screen: its sections, filled on the first showing, and the featured item.
class CollectionPanel : public Panel {
public:
    void Awake() override;
    // Fills the sections before the first showing, so an override further down must call this one
    // and not Panel::Show.
    void Show(bool shouldAnimate) override;

    template <class V>
    void Describe(V& v) {
        Panel::Describe(v);
        v("sections", sections);
        v("featuredElement", featuredElement);
    }

private:
    void OnCollectionPanelRequested(const CollectionPanelRequested& e);
    void OnBackToHomeRequested(const BackToHomeRequested& e);
    void OnCollectionElementFeatured(const CollectionElementFeatured& e);

    std::vector<engine::Ref<CollectionSection>> sections;
    // An ordinary collection element, so a click on it features its own item again.
    engine::Ref<CollectionElement> featuredElement;
    // Set by the first Show and never cleared, so later showings do not fill the sections again.
    bool isInitialized = false;
    EventSubscriptions subscriptions_;
};
