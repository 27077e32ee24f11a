#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

/// Where single-instance data assets are looked for: every packaged asset of a class, from all
/// resource folders.
class AssetLookup {
public:
    using Finder = std::function<std::vector<engine::Asset*>(const engine::TypeInfo& type)>;
    /// The packaged assets that may be a `type`: every asset of that class or a derived one among the
    /// packaged resources, loaded on the way (every packaged asset when the class is not registered;
    /// callers keep the ones that are a `type`).
    static std::vector<engine::Asset*> FindAll(const engine::TypeInfo& type);
    /// Replaces where assets are looked for (tests); an empty finder goes back to the packaged resources.
    static void SetFinder(Finder finder);
};

/// Base of a data asset class T that exists once among the packaged resources.
template <class T>
class AssetSingleton : public engine::Asset {
public:
    /// The one asset of class T, found on first use and cached; none when there is none. With more
    /// than one the content is broken: an error is logged and none is returned on every access
    /// (nothing is cached), so that each user falls back to "not configured".
    static T* Instance() {
        if (Cached()) return Cached().Get();
        std::vector<engine::Asset*> found = AssetLookup::FindAll(*engine::TypeInfoOf<T>());
        std::vector<T*> mine;
        for (engine::Asset* a : found)
            if (auto* t = dynamic_cast<T*>(a)) mine.push_back(t);
        if (mine.size() > 1) {
            engine::Log::Error("[AssetSingleton] " + std::to_string(mine.size()) + " assets of class " +
                               std::string(mine[0]->ClassName()) + " found; there must be one");
            return nullptr;
        }
        Cached() = mine.empty() ? nullptr : mine[0];
        return Cached().Get();
    }
    /// Forgets the cached asset (tests that load other content).
    static void ResetInstance() { Cached() = nullptr; }

protected:
    AssetSingleton() = default;

private:
    // Weak: an asset unloaded with its content (another content folder, a test's fresh world) reads as
    // none, and the next access looks it up again instead of reaching freed memory.
    // One per application (its engine context).
    struct InstanceSlot {
        engine::Ref<T> ref;
    };
    static engine::Ref<T>& Cached() { return engine::EngineContext::Current().Get<InstanceSlot>().ref; }
};
