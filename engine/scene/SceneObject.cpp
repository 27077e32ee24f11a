#include "engine/scene/SceneObject.h"

#include <mutex>
#include <unordered_map>

#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Tag names are program-wide, like type names: an id means the same tag in every scene.
struct TagNames {
    std::mutex lock;
    std::unordered_map<std::string, int> ids{{"Untagged", 0}};
};
TagNames& Tags() {
    static TagNames names;
    return names;
}
}  // namespace

int SceneObject::TagId(std::string_view tag) {
    TagNames& names = Tags();
    std::lock_guard<std::mutex> hold(names.lock);
    auto [it, added] = names.ids.try_emplace(std::string(tag), static_cast<int>(names.ids.size()));
    return it->second;
}

void SceneObject::SetTag(std::string tag) {
    tagId_ = TagId(tag);
    tag_ = std::move(tag);
}

SceneObject::SceneObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : Object(std::move(name)), scene_(&scene), transform_(transform.get()) {
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go before the transform they may point at.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetSceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void SceneObject::OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy) {
    bool nowActive = ActiveInHierarchy();
    if (nowActive == wasActiveInHierarchy) return;
    if (nowActive)
        scene_->ActivateTree(*this);
    else
        scene_->DeactivateTree(*this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    ForgetFoundComponents();
    scene_->RegisterComponent(*c);
    return c;
}

int SceneObject::RootIndex() const {
    return scene_->RootIndexOf(*this);
}

}  // namespace engine
