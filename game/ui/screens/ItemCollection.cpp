#include "game/ui/screens/ItemCollection.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

const engine::Template* ItemCollection::ItemTemplate(size_t index) const {
    if (holder_ && index < builtFrom_.size()) return builtFrom_[index];
    return nullptr;
}

std::vector<engine::Ref<::Collectible>> ItemCollection::Collectibles() const {
    if (holder_) return built_;
    built_.clear();
    builtFrom_.clear();
    engine::Application* app = engine::Application::Current();
    if (!app) return built_;
    // Copying a template wakes whatever else waits in the scene's open creation batch, and those may read
    // the collection in their Awake: held in a batch of our own, they wake once the list is complete.
    engine::Scene::CreationBatch batch(app->GetScene());
    engine::SceneObject& holder = app->GetScene().CreateObject("CollectionItems");
    holder.SetActive(false);  // the copies stay inert: no hook of theirs ever runs
    holder_ = engine::Ref<engine::SceneObject>(&holder);
    for (const engine::Ref<engine::Template>& item : items) {
        engine::SceneObject* copy = item ? engine::Instantiate(*item, &holder.GetTransform()) : nullptr;
        ::Collectible* collectible = copy ? copy->GetComponent<::Collectible>() : nullptr;
        if (!collectible) {
            engine::Log::Warning("[ItemCollection] an item template without a Collectible is left out");
            continue;
        }
        built_.emplace_back(collectible);
        builtFrom_.push_back(item.Get());
    }
    return built_;  // copied before the batch ends and wakes the readers that waited
}
