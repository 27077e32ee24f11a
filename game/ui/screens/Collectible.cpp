/*
 * Answers for one item's identity, picture and unlock state. The unlock state is not kept here but
 * read from and written to the saved game under the id, so copies of a template agree on it.
 */
#include "game/ui/screens/Collectible.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

std::string Collectible::UniqueId() const {
    std::string id = GetSceneObject().Name();
    const std::string tag = InstanceTag;
    // Removes every occurrence, wherever it stands: "Hat(Clone)(Clone)" gives "Hat". Each search
    // starts from the front again, so a tag that an erase has joined together goes too.
    for (size_t at = id.find(tag); at != std::string::npos; at = id.find(tag)) id.erase(at, tag.size());
    return id;
}

engine::Sprite* Collectible::Preview() const {
    if (!runtimePreview && previewPainter) {
        PreviewPainter painter = std::move(previewPainter);  // asked once, whatever it gives
        // A moved-from std::function has an unspecified state, so this makes it empty for certain.
        // It happens before the call, so a Preview made from inside the painter returns the
        // authored picture instead of recursing.
        previewPainter = nullptr;
        runtimePreview = painter();
    }
    return runtimePreview ? runtimePreview.get() : preview.Get();
}

void Collectible::SetPreviewPainter(PreviewPainter painter) {
    previewPainter = std::move(painter);
    // Without this the old picture would win and the new painter would never be asked.
    runtimePreview.reset();
}

bool Collectible::IsUnlocked() const {
    if (type == ::CollectibleType::None) return true;
    return GameState::Default().Get<CollectionSavable>()->IsUnlocked(UniqueId());
}

void Collectible::Unlock() {
    std::string id = UniqueId();
    GameState::Default().Get<CollectionSavable>()->Unlock(id);
    GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(id);
    // Raised after both savables are written, so listeners that read the saved state already find
    // the id there.
    CollectibleUnlocked(engine::Ref<Collectible>(this)).Invoke();
}

// The record's values follow the collectible's own rules; a destroyed collectible has none.
CollectibleUnlocked::CollectibleUnlocked(engine::Ref<::Collectible> collectible)
    : Collectible(std::move(collectible)),
      _collectibleId(Collectible ? Collectible->UniqueId() : std::string()),
      _collectibleType(Collectible ? Collectible->Type() : ::CollectibleType::None) {}
