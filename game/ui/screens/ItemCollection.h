#pragma once
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/screens/Collection.h"

/// The game's collection: the item templates, in order. Each template is copied once, on first use, under
/// an inactive holder object of the running scene, so every reader shares one inert item per template
/// (its id is the template's name); the copies are made again when the scene that held them is gone.
class ItemCollection : public Collection {
public:
    std::vector<engine::Ref<::Collectible>> Collectibles() const override;
    const engine::Template* ItemTemplate(size_t index) const override;

    template <class V>
    void Describe(V& v) {
        v("items", items);
    }

private:
    std::vector<engine::Ref<engine::Template>> items;
    mutable engine::Ref<engine::SceneObject> holder_;
    mutable std::vector<engine::Ref<::Collectible>> built_;
    mutable std::vector<const engine::Template*> builtFrom_;  // the template of each built item
};
