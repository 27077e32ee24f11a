#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// An object in a scene: a name, an active flag, a layer (0..31), a tag, exactly one Transform (always
/// the first component) and its other components, which it owns.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() const { return *transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    /// Switches the object on or off; components get OnEnable / OnDisable, routines of components that go
    /// off end.
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The same test by a tag's id (`TagId`), for paths that run every frame.
    bool CompareTag(int tagId) const { return tagId_ == tagId; }
    /// The id of a tag name: made on first use, the same name always gives the same id.
    static int TagId(std::string_view tag);
    /// Kept when the scene is reloaded.
    bool KeepAcrossLoads() const { return keepAcrossLoads_; }
    void SetKeepAcrossLoads(bool keep) { keepAcrossLoads_ = keep; }
    bool IsDestroyPending() const { return destroyPending_; }

    /// Adds a component; its Awake/OnEnable run now when the object is active (or when the scene batches
    /// creation, at the end of the batch).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    /// The first live component of class T. Each class's answer is kept until this object's component
    /// list changes: the UI, the render pipeline and game code ask every frame.
    template <class T>
    T* GetComponent() const {
        const void* key = &FoundKey<T>;
        for (const Found& f : found_)
            if (f.key == key) return static_cast<T*>(f.component);
        T* match = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                match = t;
                break;
            }
        found_.push_back({key, match});
        return match;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->Children())
            if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->Parent())
            if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Position among the scene's root objects (creation order).
    int RootIndex() const;
    /// Called when re-parenting may have changed whether this object is active in the hierarchy.
    void OnHierarchyActiveMaybeChanged(bool wasActiveInHierarchy);

private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform_->Children())
            child->GetSceneObject().CollectInChildren(out, includeInactive);
    }

    // One address per class, the key of its kept GetComponent answer.
    template <class T>
    static inline char FoundKey = 0;
    struct Found {
        const void* key;
        void* component;  // the match as T*, or null
    };
    void ForgetFoundComponents() { found_.clear(); }

    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;  // GetComponent answers since the last change of components_
    std::string tag_ = "Untagged";
    int tagId_ = 0;  // "Untagged" is id 0
    int layer_ = 0;
    bool activeSelf_ = true;
    bool keepAcrossLoads_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    size_t sceneSlot_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
