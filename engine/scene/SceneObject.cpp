/*
 * Keeps an object's components, tag and active flag consistent, and hands the lifecycle work to
 * the owning scene. A change of the active flag or of the parent ends in one comparison of the
 * hierarchy state before and after, and only a real difference reaches the scene's activate or
 * deactivate pass.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/NameTable.h"
#include "engine/scene/Scene.h"

namespace engine {

int SceneObject::TagId(std::string_view tag) {
    // Program-wide, like type names: an id means the same tag in every scene.
    static NameTable tags("Untagged");
    return tags.Id(tag);
}

void SceneObject::SetTag(std::string tag) {
    // The id is taken first, because the move on the next line leaves `tag` unspecified.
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
    // Only the transform is left, since the constructor put it at index 0.
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent())
        if (!t->GetSceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so the flag
    // is stored but no component is switched.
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
    // Kept answers include misses (null), so they must go before registering, which may run hooks
    // that search for the new component.
    ForgetFoundComponents();
    scene_->RegisterComponent(*c);
    return c;
}

int SceneObject::RootIndex() const {
    return scene_->RootIndexOf(*this);
}

}  // namespace engine
