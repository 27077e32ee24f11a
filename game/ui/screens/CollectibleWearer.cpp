/*
 * Puts a copy of one item's template on an object and keeps it current. Start picks the item from
 * the saved unlock ids, the unlock event brings later ones, and both go through Wear, which swaps
 * the copy and the objects that depend on it. The worn id and the worn copy are set together
 * there.
 */
#include "game/ui/screens/CollectibleWearer.h"

#include "engine/content/Template.h"
#include "engine/scene/Scene.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"
#include "game/ui/screens/Collection.h"

namespace {

/// The collection's item with this id and kind, and its index; none when the collection has no such item.
const ::Collectible* FindItem(const Collection& collection, const std::string& id, CollectibleType type,
                              size_t& index) {
    const auto items = collection.Collectibles();
    for (index = 0; index < items.size(); ++index)
        if (items[index] && items[index]->Type() == type && items[index]->UniqueId() == id)
            return items[index].Get();
    // Here index equals the number of items, so a caller may use it only after a non-null return.
    return nullptr;
}

}  // namespace

void CollectibleWearer::Awake() {
    subscriptions_.Subscribe<CollectibleUnlocked>(this, &CollectibleWearer::OnCollectibleUnlocked);
}

void CollectibleWearer::Start() {
    // Begins with the unworn look, which stays when no saved id fits.
    ShowWorn(false);
    const Collection* collection = Collection::Instance();
    if (!collection) return;
    const auto ids = GameState::Default().Get<CollectionSavable>()->UnlockedIds();
    // Goes from the last id back and stops at the first of this kind: with a hat, then a coin
    // saved, a hat wearer passes the coin and wears the hat.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        size_t index = 0;
        if (const ::Collectible* item = FindItem(*collection, *id, type, index)) {
            Wear(item);
            return;
        }
    }
}

void CollectibleWearer::OnCollectibleUnlocked(const CollectibleUnlocked& e) {
    // None is the default kind; without the last test a wearer left at it would react to items of
    // kind None.
    if (e.Collectible && e.Collectible->Type() == type && type != CollectibleType::None)
        Wear(e.Collectible.Get());
}

void CollectibleWearer::Wear(const ::Collectible* item) {
    const Collection* collection = Collection::Instance();
    if (!collection || !item) return;
    const std::string id = item->UniqueId();
    // The copy is tested as well as the id, so an item whose copy has been destroyed elsewhere is
    // put on again.
    if (id == wornId_ && wornCopy_) return;
    size_t index = 0;
    // The lookup serves to get the index, which ItemTemplate needs; an item that is not in the
    // collection changes nothing.
    if (!FindItem(*collection, id, type, index)) return;
    const engine::Template* original = collection->ItemTemplate(index);
    if (!original) return;
    // The old copy goes only once the new template is known, so the early returns above leave the
    // worn item on.
    if (wornCopy_) GetSceneObject().GetScene().DestroyImmediate(*wornCopy_);
    engine::Transform* parent = attachPoint ? attachPoint.Get() : &GetTransform();
    engine::SceneObject* copy = engine::Instantiate(*original, parent);
    wornCopy_ = engine::Ref<engine::SceneObject>(copy);
    wornId_ = copy ? id : std::string();
    if (copy) {
        copy->GetTransform().SetLocalPosition(wornOffset);
        copy->GetTransform().SetLocalScale(engine::Vector3(wornScale, wornScale, wornScale));
    }
    ShowWorn(copy != nullptr);
}

void CollectibleWearer::ShowWorn(bool worn) {
    for (const auto& object : hiddenWhileWorn)
        if (object) object->SetActive(!worn);
    for (const auto& object : shownWhileWorn)
        if (object) object->SetActive(worn);
}
