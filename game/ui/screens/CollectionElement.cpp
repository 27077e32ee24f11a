/*
 * Shows one collectible and rereads its unlock state on every unlock event, keeping no copy of
 * that state. A click only announces the item; the border changes when the announcement reaches
 * the subscribed slots, which is also how the slot featured before loses its border.
 */
#include "game/ui/screens/CollectionElement.h"

#include "engine/scene/SceneObject.h"

void CollectionElement::Awake() {
    subscriptions_.Subscribe<CollectionElementFeatured>(this,
                                                        &CollectionElement::OnCollectionElementFeatured);
    subscriptions_.Subscribe<CollectibleUnlocked>(this, &CollectionElement::OnCollectibleUnlocked);
}

void CollectionElement::Initialize(engine::Ref<::Collectible> item) {
    collectible = std::move(item);
    Refresh();
}

void CollectionElement::Refresh() {
    if (!collectible) {
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    const bool unlocked = collectible->IsUnlocked();
    if (previewImage) {
        previewImage->SetSprite(collectible->Preview());
        previewImage->SetColor(unlocked ? engine::Color(1, 1, 1, 1) : lockedColor);
    }
    if (lockIcon) lockIcon->SetEnabled(!unlocked);
}

void CollectionElement::OnPointerClick(engine::PointerEventData&) {
    if (collectible) CollectionElementFeatured(collectible).Invoke();
}

void CollectionElement::OnCollectionElementFeatured(const CollectionElementFeatured& e) {
    // Without the first test an empty slot would match an event that carries no item, since both
    // pointers are null.
    if (featuredBorder) featuredBorder->SetEnabled(collectible && e.Collectible.Get() == collectible.Get());
}

void CollectionElement::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Refresh();
}
