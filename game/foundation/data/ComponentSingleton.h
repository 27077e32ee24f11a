#pragma once
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

/// Base of a scene component class T that exists once in the loaded scene.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    /// The one active T of the loaded scene, cached; a destroyed one counts as none, so the next
    /// access searches again. With more than one an error is logged and none is returned.
    static T* Instance() {
        if (T* cached = Cached().Get()) return cached;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) return nullptr;
        std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::Log::Error("[ComponentSingleton] " + std::to_string(found.size()) +
                               " active components of one class found; there must be one");
            return nullptr;
        }
        Cached() = found.empty() ? nullptr : found[0];
        return Cached().Get();
    }

protected:
    ComponentSingleton() = default;

private:
    // One per application (its engine context).
    struct InstanceSlot {
        engine::Ref<T> ref;
    };
    static engine::Ref<T>& Cached() { return engine::EngineContext::Current().Get<InstanceSlot>().ref; }
};
