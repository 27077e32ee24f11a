#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/ui/screens/Collectible.h"

/// Wears the collection's item of one kind that was unlocked last: a copy of the item's template under
/// `attachPoint`, placed by `wornOffset` and `wornScale`. It puts it on before the first frame (from the
/// saved unlocks, so it is still worn after a restart) and changes it on every unlock of its kind. While
/// an item is worn the objects of `hiddenWhileWorn` are off and those of `shownWhileWorn` are on.
class CollectibleWearer : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    ::CollectibleType Type() const { return type; }
    /// The id of the item worn now; empty when none.
    const std::string& WornId() const { return wornId_; }
    engine::SceneObject* WornCopy() const { return wornCopy_.Get(); }

    template <class V>
    void Describe(V& v) {
        v("type", type);
        v("attachPoint", attachPoint);
        v("wornOffset", wornOffset);
        v("wornScale", wornScale);
        v("hiddenWhileWorn", hiddenWhileWorn);
        v("shownWhileWorn", shownWhileWorn);
    }

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);
    void Wear(const ::Collectible* item);
    void ShowWorn(bool worn);

    ::CollectibleType type = ::CollectibleType::None;
    engine::Ref<engine::Transform> attachPoint;  // none: this object
    engine::Vector3 wornOffset;
    float wornScale = 1;
    std::vector<engine::Ref<engine::SceneObject>> hiddenWhileWorn;
    std::vector<engine::Ref<engine::SceneObject>> shownWhileWorn;
    std::string wornId_;
    engine::Ref<engine::SceneObject> wornCopy_;
    EventSubscriptions subscriptions_;
};
