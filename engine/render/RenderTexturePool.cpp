/*
 * Lends render textures from a list kept in the current engine context and takes them back for
 * reuse. Get marks an entry as in use, Release marks it free, and EndFrame ages the free entries
 * and destroys the old ones. Temporaries are a map from id to textures the list owns, so each one
 * is held in both places.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
// The test is idleFrames > 3, so a free texture outlives three EndFrame calls and goes in the
// fourth.
constexpr int kFramesKept = 3;
}

struct RenderTexturePool::State {
    std::vector<Entry> entries;
    std::unordered_map<int, RenderTexture*> temporaries;
};

std::vector<RenderTexturePool::Entry>& RenderTexturePool::Entries() {
    return EngineContext::Current().Get<State>().entries;
}

std::unordered_map<int, RenderTexture*>& RenderTexturePool::Temporaries() {
    return EngineContext::Current().Get<State>().temporaries;
}

RenderTexture* RenderTexturePool::Get(const RenderTextureDescriptor& desc) {
    for (Entry& e : Entries())
        if (!e.inUse && e.texture->Descriptor() == desc) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture.get();
        }
    // The entry holds its texture by unique_ptr, so the returned pointer stays valid when the
    // vector grows and moves its entries.
    Entries().push_back({std::make_unique<RenderTexture>(desc), true, 0});
    return Entries().back().texture.get();
}

void RenderTexturePool::Release(RenderTexture* texture) {
    for (Entry& e : Entries())
        if (e.texture.get() == texture) {
            e.inUse = false;
            e.idleFrames = 0;
        }
}

RenderTexture* RenderTexturePool::GetTemporary(int id, const RenderTextureDescriptor& desc) {
    auto& temps = Temporaries();
    auto it = temps.find(id);
    if (it != temps.end()) {
        if (it->second->Descriptor() == desc) return it->second;
        // A changed description frees the old texture for others to take, so pointers to it from
        // earlier calls must no longer be used.
        Release(it->second);
    }
    RenderTexture* t = Get(desc);
    temps[id] = t;
    return t;
}

RenderTexture* RenderTexturePool::FindTemporary(int id) {
    auto it = Temporaries().find(id);
    return it == Temporaries().end() ? nullptr : it->second;
}

void RenderTexturePool::ReleaseTemporary(int id) {
    auto it = Temporaries().find(id);
    if (it == Temporaries().end()) return;
    Release(it->second);
    Temporaries().erase(it);
}

void RenderTexturePool::ReleaseAllTemporaries() {
    for (auto& [id, t] : Temporaries()) Release(t);
    Temporaries().clear();
}

void RenderTexturePool::EndFrame() {
    auto& entries = Entries();
    for (Entry& e : entries)
        if (!e.inUse) ++e.idleFrames;
    std::erase_if(entries, [](const Entry& e) { return !e.inUse && e.idleFrames > kFramesKept; });
}

void RenderTexturePool::Clear() {
    // The map holds raw pointers into the entries, so it is emptied before they are destroyed.
    Temporaries().clear();
    Entries().clear();
}

int RenderTexturePool::InUseCount() {
    return static_cast<int>(
        std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return e.inUse; }));
}

int RenderTexturePool::FreeCount() {
    return static_cast<int>(Entries().size()) - InUseCount();
}

}  // namespace engine
