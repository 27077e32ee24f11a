#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/routine/DelayedCalls.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// Owns the scene objects and runs their components' lifecycle. One scene is active at a time.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene the frame loop runs (nullptr before an application starts).
    static Scene* Active();
    static void SetActive(Scene* scene);

    /// A new object, a root unless a parent is given.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// The same with a transform class of its own (UI rectangles).
    template <class TransformT>
    SceneObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        return CreateObjectWithTransform(std::move(name), std::make_unique<TransformT>(), parent);
    }
    SceneObject& CreateObjectWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                           Transform* parent);

    /// Destroys the object and all its children at the end of the frame (or after `delay` seconds).
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    /// Destroys now. Never call it on the object whose hook is running.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    /// While a batch is open, new components are not woken; closing it runs Awake then OnEnable for each,
    /// in creation order. Templates and scene files build their objects inside one.
    class CreationBatch {
    public:
        explicit CreationBatch(Scene& scene);
        ~CreationBatch();
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        Scene& scene_;
    };

    /// Every active component of a class, in creation order (stable between calls).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypeMatch& m : MatchesOf<T>())
            if (!m.component->destroyed_ &&
                (includeInactive || m.component->GetSceneObject().ActiveInHierarchy()))
                out.push_back(static_cast<T*>(m.cast));
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeMatch& m : MatchesOf<T>())
            if (!m.component->destroyed_ &&
                (includeInactive || m.component->GetSceneObject().ActiveInHierarchy()))
                return static_cast<T*>(m.cast);
        return nullptr;
    }
    /// The first active object with this name (or "root/child/..." path).
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    /// Root objects in creation order.
    std::vector<SceneObject*> Roots() const;
    size_t ObjectCount() const;

    /// What builds the scene's content; called on load and reload.
    void SetBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
    /// Builds the scene now (objects kept across loads stay).
    void Load();
    /// Rebuilds the scene at the end of this frame.
    void RequestReload() { reloadRequested_ = true; }
    /// Destroys every object now, kept ones included.
    void Clear();

    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }

    // Frame stages, in the order the frame loop calls them.
    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines() { routines_.Tick(); }
    void RunDelayedCalls();
    void RunEndOfFrame();

    // Used by SceneObject and Component.
    void RegisterComponent(Component& component);
    void WakeComponent(Component& component);
    void SleepComponent(Component& component);
    void ActivateTree(SceneObject& root);
    void DeactivateTree(SceneObject& root);
    void QueueStart(Component& component);
    int RootIndexOf(const SceneObject& object) const;

private:
    void DestroyTree(SceneObject& root);
    void Compact();

    // The components of one class, found with one dynamic_cast over every component the first time
    // a class is searched and then kept up to date as components come and go (one cast per new
    // component and searched class): the type searches run every frame (cameras, lights, renderers
    // ...), and objects are made and destroyed in most frames of play.
    struct TypeMatch {
        Component* component;
        void* cast;  // the component as the searched class
    };
    struct TypeMatches {
        void* (*castOf)(Component*) = nullptr;  // null until the class is first searched
        std::vector<TypeMatch> found;           // creation order
    };
    static size_t NextTypeSlot() {
        static std::atomic<size_t> next{0};
        return next++;
    }
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<TypeMatch>& MatchesOf() const {
        size_t slot = TypeSlot<T>();
        if (slot >= typeMatches_.size()) typeMatches_.resize(slot + 1);
        TypeMatches& m = typeMatches_[slot];
        if (!m.castOf) {
            m.castOf = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            for (Component* c : components_)
                if (c)
                    if (void* t = m.castOf(c)) m.found.push_back({c, t});
        }
        return m.found;
    }
    void AddToTypeMatches(Component& c);
    void RemoveFromTypeMatches(std::span<Component* const> removed);

    struct TimedDestroy {
        double due;
        Ref<Object> target;
        bool isObject;
    };

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order; null once destroyed
    std::vector<Component*> components_;                 // creation order; null once destroyed
    mutable std::vector<TypeMatches> typeMatches_;       // by TypeSlot
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> batchWake_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    RoutineScheduler routines_;
    DelayedCalls calls_;
    std::function<void(Scene&)> builder_;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    bool reloadRequested_ = false;
};

}  // namespace engine
