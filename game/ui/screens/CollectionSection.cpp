/*
 * Holds the collection's items of one kind and hands them to a fixed set of slots. After
 * Initialize, a section change event opens the section whose type it names and closes the others.
 * Opening also features the section's first item.
 */
#include "game/ui/screens/CollectionSection.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/localization/LocalizationManager.h"

namespace {
std::string EnumName(CollectibleType type) {
    for (const auto& entry : engine::EnumNames<CollectibleType>::entries)
        if (entry.value == type) return std::string(entry.name);
    return "";
}
}  // namespace

void CollectionSection::Awake() {
    subscriptions_.Subscribe<CollectionSectionChanged>(this, &CollectionSection::OnCollectionSectionChanged);
}

void CollectionSection::Initialize(Collection* collection) {
    // Emptied first, so a repeated call does not list items twice; a null collection leaves the
    // list empty and hides every slot.
    collectibles.clear();
    if (collection)
        for (const auto& item : collection->Collectibles())
            if (item && item->Type() == type) collectibles.push_back(item);
    // Must come after the list is filled, since opening features its first item. Only a section of
    // the currency kind starts open.
    SetOpen(type == CollectibleType::Currency);
    if (titleText) titleText->SetText(LocalizationManager::Localize("CollectionSection" + EnumName(type)));
    // With 3 items and 5 slots, the last two get an empty reference and hide themselves; items
    // beyond the last slot are not shown.
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i])
            elements[i]->Initialize(i < collectibles.size() ? collectibles[i] : engine::Ref<::Collectible>());
}

void CollectionSection::OnCollectionSectionChanged(const CollectionSectionChanged& e) {
    SetOpen(e.Type == type);
}

void CollectionSection::SetOpen(bool open) {
    GetSceneObject().SetActive(open);
    // An empty section sends the event too, without an item, so the panel's featured element hides
    // instead of keeping the item of the section before.
    if (open)
        CollectionElementFeatured(collectibles.empty() ? engine::Ref<::Collectible>() : collectibles[0])
            .Invoke();
}
