#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/foundation/events/EventEnums.h"

/// One unlockable item of the collection, on the item's template object. Its id is its object's name
/// without the copy suffix, so a template and its copies share one id.
class Collectible : public engine::Component {
public:
    /// Suffix that copies of a template carry in their name.
    static constexpr const char* InstanceTag = "(Clone)";

    ::CollectibleType Type() const { return type; }
    void SetType(::CollectibleType kind) { type = kind; }
    /// Takes a picture of the item when first asked for one; none leaves the authored preview.
    using PreviewPainter = std::function<std::shared_ptr<engine::Sprite>()>;
    /// The item's picture (taken on the first call when a painter is set), else the authored one.
    engine::Sprite* Preview() const;
    void SetPreviewPainter(PreviewPainter painter);
    std::string UniqueId() const;
    /// True for type None; otherwise whether the collection savable holds the id.
    bool IsUnlocked() const;
    /// Stores the id as unlocked (once), remembers it as the last unlocked, and raises CollectibleUnlocked.
    void Unlock();

    template <class V>
    void Describe(V& v) {
        v("type", type);
        v("preview", preview);
    }

private:
    ::CollectibleType type = ::CollectibleType::None;
    engine::Ref<engine::Sprite> preview;  // authored
    mutable PreviewPainter previewPainter;
    mutable std::shared_ptr<engine::Sprite> runtimePreview;  // taken when first asked for
};
