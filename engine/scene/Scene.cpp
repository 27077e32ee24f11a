/*
 * Owns the scene's objects and carries their components from registration through waking, starting
 * and the frame hooks to destruction. A new component is woken at once or when the outermost
 * CreationBatch closes; its Start waits in pendingStart_ for RunStarts, and the frame hooks skip
 * it until then. Destroy only queues, and RunEndOfFrame empties the queue. Destruction leaves null
 * slots in components_ and objects_, so that loops by index survive hooks that destroy things;
 * Compact closes the gaps later, and loops over either list must test for null.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct ActiveScene {
    Scene* scene = nullptr;
};
// Returned by reference, so callers can replace the active scene as well as read it.
Scene*& ActiveSlot() {
    return EngineContext::Current().Get<ActiveScene>().scene;
}

// Lists a parent before its children; DestroyTree relies on this when it frees the list backwards.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectTree(child->GetSceneObject(), out);
}
}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Clear runs OnDisable and OnDestroy hooks, so an active scene stays the active one until they
    // have finished.
    Clear();
    if (ActiveSlot() == this) ActiveSlot() = nullptr;
}

Scene* Scene::Active() {
    return ActiveSlot();
}
void Scene::SetActive(Scene* scene) {
    ActiveSlot() = scene;
}

Scene::CreationBatch::CreationBatch(Scene& scene) : scene_(scene) {
    ++scene_.batchDepth_;
}

Scene::CreationBatch::~CreationBatch() {
    // Only the outermost batch wakes anything: with two nested, closing the inner one takes the
    // depth from 2 to 1 and returns here.
    if (--scene_.batchDepth_ > 0) return;
    // Hooks may create more components; those join the list and are woken in turn.
    for (size_t i = 0; i < scene_.batchWake_.size(); ++i) {
        Component* c = scene_.batchWake_[i];
        if (!c->destroyed_) scene_.WakeComponent(*c);
    }
    scene_.batchWake_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    return CreateObjectWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

SceneObject& Scene::CreateObjectWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                              Transform* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name), std::move(transform)));
    SceneObject& o = *object;
    o.sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    // The parent is set before registration, because registering can wake the transform at once.
    if (parent) o.GetTransform().SetParent(parent, false);
    RegisterComponent(o.GetTransform());
    return o;
}

// Adds the component to each match list whose cast accepts it, storing the cast result beside it,
// so existing lists stay current without a rescan.
void Scene::AddToTypeMatches(Component& c) {
    for (TypeMatches& m : typeMatches_)
        if (m.castOf)
            if (void* t = m.castOf(&c)) m.found.push_back({&c, t});
}

void Scene::RemoveFromTypeMatches(std::span<Component* const> removed) {
    for (TypeMatches& m : typeMatches_)
        std::erase_if(m.found, [&](const TypeMatch& t) {
            return std::find(removed.begin(), removed.end(), t.component) != removed.end();
        });
}

void Scene::RegisterComponent(Component& c) {
    c.sceneSlot_ = components_.size();
    components_.push_back(&c);
    // Done before waking, so the match lists already hold the component when its Awake runs.
    AddToTypeMatches(c);
    if (batchDepth_ > 0)
        batchWake_.push_back(&c);
    else
        WakeComponent(c);
}

// Can be called repeatedly: each flag is set before its hook, so a hook that leads back here does
// not run a second time. Awake runs even on a disabled component, as long as its object is active.
void Scene::WakeComponent(Component& c) {
    if (c.destroyed_) return;
    SceneObject& o = c.GetSceneObject();
    if (!o.ActiveInHierarchy()) return;  // woken when the object is first activated
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off.
        if (c.destroyed_ || !o.ActiveInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        c.OnEnable();
    }
    // live_ is tested again because OnEnable may have disabled the component. Toggling it before
    // Start can queue it twice; RunStarts drops the second entry through started_.
    if (c.live_ && !c.started_) QueueStart(c);
}

// A component that never went live gets no OnDisable, and clearing the flag first keeps a nested
// call from repeating the hook.
void Scene::SleepComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Scene::QueueStart(Component& c) {
    // Held as a Ref, so a component destroyed before its Start simply drops out.
    pendingStart_.emplace_back(&c);
}

// Wakes an object's own components before its children, and stops at any object whose own switch
// is off, leaving the subtree below it asleep.
void Scene::ActivateTree(SceneObject& root) {
    if (root.destroyed_ || !root.activeSelf_) return;
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        if (batchDepth_ > 0 && !c->awoken_) continue;  // the open batch wakes it
        WakeComponent(*c);
        if (!root.ActiveInHierarchy()) return;  // a hook switched it off again
    }
    // Children may change while hooks run: walk a snapshot.
    std::vector<Transform*> children = root.GetTransform().Children();
    for (Transform* child : children) ActivateTree(child->GetSceneObject());
}

void Scene::DeactivateTree(SceneObject& root) {
    if (root.destroyed_) return;
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component* c = root.components_[i].get();
        SleepComponent(*c);
        // Routines stop even on components that were not live; delayed calls stay scheduled.
        routines_.StopAll(c);
    }
    std::vector<Transform*> children = root.GetTransform().Children();
    // A child with its own switch off is already asleep, so its subtree is skipped.
    for (Transform* child : children)
        if (child->GetSceneObject().activeSelf_) DeactivateTree(child->GetSceneObject());
}

void Scene::Destroy(SceneObject& object, float delay) {
    if (object.destroyed_ || object.destroyPending_) return;
    if (delay > 0) {
        // destroyPending_ stays false here, so an earlier Destroy without delay can still overtake
        // this one; the Ref then tests false when the time comes. At time 10 a delay of 2.5 is due
        // at 12.5.
        timedDestroys_.push_back({Time::TimeSinceStart() + delay, Ref<Object>(&object), true});
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void Scene::Destroy(Component& component, float delay) {
    if (component.destroyed_ || component.destroyPending_) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("[Scene] A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back({Time::TimeSinceStart() + delay, Ref<Object>(&component), false});
        return;
    }
    component.destroyPending_ = true;
    destroyQueue_.emplace_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (object.destroyed_) return;
    DestroyTree(object);
}

// Works in passes over the whole tree: flag, sleep, OnDestroy, mark dead, free. Every OnDisable
// pass is done before the first OnDestroy, and the tokens are cleared only after the hooks, so
// hooks can still follow Refs to other objects in the tree.
void Scene::DestroyTree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Flagged before any hook runs, so a hook that destroys an object of this tree again returns
    // early.
    for (SceneObject* o : tree) o->destroyed_ = o->destroyPending_ = true;
    for (SceneObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) SleepComponent(*o->components_[i]);
    for (SceneObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            routines_.StopAll(c);
            calls_.CancelAll(c);
            // A component that never had its Awake gets no OnDestroy either.
            bool awoken = c->awoken_;
            c->destroyed_ = true;
            o->ForgetFoundComponents();
            if (awoken) c->OnDestroy();
        }
    std::vector<Component*> removed;
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            c->MarkDestroyed();
            // Nulled rather than erased, since a frame loop may be walking this list by index.
            components_[c->sceneSlot_] = nullptr;
            removed.push_back(c.get());
        }
        o->MarkDestroyed();
    }
    RemoveFromTypeMatches(removed);
    needsCompact_ = true;
    // Children first, so every transform still has its parent when it detaches.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_[(*it)->sceneSlot_].reset();
}

void Scene::DestroyImmediate(Component& c) {
    if (c.destroyed_) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("[Scene] A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    // Same order of steps as in DestroyTree, for a single component.
    SleepComponent(c);
    routines_.StopAll(&c);
    calls_.CancelAll(&c);
    bool awoken = c.awoken_;
    c.destroyed_ = true;
    c.GetSceneObject().ForgetFoundComponents();
    if (awoken) c.OnDestroy();
    c.MarkDestroyed();
    components_[c.sceneSlot_] = nullptr;
    Component* removed[] = {&c};
    RemoveFromTypeMatches(removed);
    needsCompact_ = true;
    auto& list = c.GetSceneObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the owning pointer frees the component, so this must stay the last step.
    if (it != list.end()) list.erase(it);
}

void Scene::RunFixedUpdate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component added by a hook joins the end of the list and is reached by this loop, but
        // it has not started yet and so waits for a later pass.
        if (c && c->live_ && c->started_) c->FixedUpdate();
    }
}

void Scene::RunStarts() {
    // Repeats until the queue stays empty, so a component created inside a Start gets its own
    // Start in the same call.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out because Start hooks may append to pendingStart_, which would invalidate the
        // loop below.
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled before its Start is dropped here; WakeComponent queues it again
            // when it is enabled.
            if (!c || c->destroyed_ || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunUpdate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->Update();
    }
}

void Scene::RunLateUpdate() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->LateUpdate();
    }
}

void Scene::RunDelayedCalls() {
    calls_.Tick();
}

// Expired timers feed the destroy queue, the queue is drained, then a requested reload runs.
// Compaction comes last because each of those steps can leave empty slots.
void Scene::RunEndOfFrame() {
    if (!timedDestroys_.empty()) {
        // The small margin lets a due time that rounding left just above the clock still count as
        // reached.
        double now = Time::TimeSinceStart() + 1e-9;
        std::vector<TimedDestroy> due;
        // Moves the entries still waiting to the front and keeps their order. With the clock at
        // 12.5, dues of 13, 12 and 12.5 leave 13 waiting and hand over 12 and 12.5.
        auto split = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                           [now](const TimedDestroy& d) { return d.due > now; });
        due.assign(split, timedDestroys_.end());
        timedDestroys_.erase(split, timedDestroys_.end());
        for (auto& d : due) {
            if (!d.target) continue;
            // The flag stored when the timer was set tells which class the Object pointer may be
            // cast to.
            if (d.isObject)
                Destroy(*static_cast<SceneObject*>(d.target.Get()));
            else
                Destroy(*static_cast<Component*>(d.target.Get()));
        }
    }
    // OnDestroy hooks may queue more objects; those go in the same frame.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                DestroyImmediate(*so);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyImmediate(*c);
        }
    }
    if (reloadRequested_) {
        // Cleared before the hooks and the builder run, so a reload they request is kept for the
        // next end of frame.
        reloadRequested_ = false;
        // Only the root's own flag counts; a child marked to be kept still goes with an unmarked
        // root.
        for (SceneObject* root : Roots())
            if (!root->keepAcrossLoads_) DestroyTree(*root);
        Load();
    }
    if (needsCompact_) Compact();
}

void Scene::Load() {
    if (builder_) builder_(*this);
}

void Scene::Clear() {
    routines_.StopEverything();
    // Takes every root, including those kept across reloads.
    for (SceneObject* root : Roots()) DestroyTree(*root);
    // Emptied after the hooks above, which may have added entries.
    pendingStart_.clear();
    destroyQueue_.clear();
    timedDestroys_.clear();
    Compact();
}

// Closes the gaps in place, keeping the order and rewriting each slot number: for A, null, B, the
// last moves from slot 2 to 1. It must not run while a loop walks either list by index.
void Scene::Compact() {
    needsCompact_ = false;
    size_t n = 0;
    for (Component* c : components_)
        if (c) {
            c->sceneSlot_ = n;
            components_[n++] = c;
        }
    components_.resize(n);
    n = 0;
    for (auto& o : objects_)
        if (o) {
            o->sceneSlot_ = n;
            objects_[n++] = std::move(o);
        }
    objects_.resize(n);
}

// With a slash, the first part names a root and the rest is looked up below it:
// "Level/Enemies/Boss" searches "Enemies/Boss" under each root called "Level" until one has an
// active match. A plain name matches at any depth, and the earliest created active object wins.
SceneObject* Scene::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        std::string head = nameOrPath.substr(0, slash);
        for (auto& o : objects_)
            if (o && !o->destroyed_ && !o->GetTransform().Parent() && o->Name() == head)
                if (Transform* t = o->GetTransform().Find(nameOrPath.substr(slash + 1)))
                    if (t->GetSceneObject().ActiveInHierarchy()) return &t->GetSceneObject();
        return nullptr;
    }
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->Name() == nameOrPath && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
}

// The result is a separate list and includes inactive roots, so callers can destroy roots while
// walking it.
std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->GetTransform().Parent()) out.push_back(o.get());
    return out;
}

size_t Scene::ObjectCount() const {
    return std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o && !o->destroyed_; });
}

// Counts only roots that still exist: with A, a destroyed B and C, the index of C is 1. A child or
// a destroyed object gives -1.
int Scene::RootIndexOf(const SceneObject& object) const {
    int index = 0;
    for (auto& o : objects_) {
        if (!o || o->destroyed_ || o->GetTransform().Parent()) continue;
        if (o.get() == &object) return index;
        ++index;
    }
    return -1;
}

}  // namespace engine
