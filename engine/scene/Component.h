#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collision;
class Collider;

/// A behaviour attached to a scene object. The engine calls its hooks in this order:
/// Awake (once, fields already set), OnEnable, Start (once, before the first Update), then every frame
/// FixedUpdate (per physics step), Update, LateUpdate; physics contact hooks after each step;
/// OnDisable when it or its object is switched off; OnDestroy once at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    /// The component's own switch (objects have theirs).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Starts a timed routine owned by this component; it ends when the component is destroyed or its
    /// object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Calls `call` after `delay` scaled seconds under `name` (several of one name all run).
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics hooks (delivered after each physics step, never from inside the solver).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Reflection: the registered class name (set by the type registry on creation from data).
    const char* ClassName() const { return className_; }
    void SetClassName(const char* name) { className_ = name; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    const char* className_ = "";
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroyed_ = false;
    bool destroyPending_ = false;
    size_t sceneSlot_ = 0;
};

}  // namespace engine
