#pragma once
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/Event.h"

namespace detail {
/// The unqualified class name of T, for names of created objects and log lines.
template <class T>
std::string SingletonClassName() {
    return DemangledName(typeid(T));
}
}  // namespace detail

/// Base of a scene component class T that registers itself when created and is created on demand.
template <class T>
class SingletonMP : public engine::Component {
public:
    /// Write diagnostic log lines.
    static inline bool verbose = false;
    /// Keep the registered instance's object across scene loads.
    static inline bool keepAlive = true;

    /// The registered instance; found in the scene, or made on a new object named after T, first.
    static T* instance() {
        if (T* registered = Registered().Get()) return registered;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) return nullptr;
        if (T* found = scene->FindObjectOfType<T>()) {
            Registered() = found;
            return found;
        }
        engine::SceneObject& object = scene->CreateObject(detail::SingletonClassName<T>());
        object.AddComponent<T>();  // its Awake registers it
        return Registered().Get();
    }
    /// True when an instance is registered and not destroyed; never creates one.
    static bool isInstanceAlive() { return static_cast<bool>(Registered()); }

    /// Registers this component, or destroys a duplicate's object. Subclasses extending it call it first.
    void Awake() override {
        if (T* registered = Registered().Get(); registered && registered != static_cast<T*>(this)) {
            if (verbose)
                engine::Log::Info("SingleAccessPoint, Destroy duplicate instance " + GetSceneObject().Name() +
                                  " of " + registered->GetSceneObject().Name());
            GetScene().Destroy(GetSceneObject());
            return;
        }
        Registered() = GetSceneObject().template GetComponent<T>();
        if (keepAlive) GetSceneObject().SetKeepAcrossLoads(true);
        if (!verbose) return;
        if (!Registered())
            engine::Log::Error("SingleAccessPoint<" + detail::SingletonClassName<T>() +
                               "> instance is null at creation");
        else
            engine::Log::Info("SingleAccessPoint instance found " + detail::SingletonClassName<T>());
    }

protected:
    SingletonMP() = default;

private:
    // One per application (its engine context).
    struct InstanceSlot {
        engine::Ref<T> ref;
    };
    static engine::Ref<T>& Registered() { return engine::EngineContext::Current().Get<InstanceSlot>().ref; }
};
