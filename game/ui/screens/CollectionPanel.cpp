/*
 * Connects the screen to three events: one shows it, one hides it, and the third passes the
 * featured item to a separate element. Show fills the sections before the base class shows the
 * panel.
 */
#include "game/ui/screens/CollectionPanel.h"

void CollectionPanel::Awake() {
    subscriptions_.Subscribe<CollectionPanelRequested>(this, &CollectionPanel::OnCollectionPanelRequested);
    subscriptions_.Subscribe<BackToHomeRequested>(this, &CollectionPanel::OnBackToHomeRequested);
    subscriptions_.Subscribe<CollectionElementFeatured>(this, &CollectionPanel::OnCollectionElementFeatured);
}

void CollectionPanel::Show(bool shouldAnimate) {
    if (!isInitialized) {
        isInitialized = true;
        // A section that opens while being filled features its first item, and this panel listens
        // for that event, so the featured element is filled along the way.
        for (const auto& section : sections)
            if (section) section->Initialize(Collection::Instance());
    }
    Panel::Show(shouldAnimate);
}

void CollectionPanel::OnCollectionPanelRequested(const CollectionPanelRequested&) {
    Show(true);
}

void CollectionPanel::OnBackToHomeRequested(const BackToHomeRequested&) {
    Hide(true);
}

void CollectionPanel::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    if (featuredElement) featuredElement->Initialize(e.Collectible);
}
