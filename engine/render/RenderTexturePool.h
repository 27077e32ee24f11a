#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine {

/// Reusable render textures. Temporary targets by property id live here until released; released
/// textures are kept a few frames for reuse, then freed.
class RenderTexturePool {
public:
    /// A render texture of that description from the free list, or a new one.
    static RenderTexture* Get(const RenderTextureDescriptor& desc);
    /// Gives a texture from Get back (ignored for anything else).
    static void Release(RenderTexture* texture);

    /// Allocates (or re-allocates with a new description) the temporary target of an id.
    static RenderTexture* GetTemporary(int id, const RenderTextureDescriptor& desc);
    /// The temporary target of an id, or nullptr.
    static RenderTexture* FindTemporary(int id);
    /// Releases the temporary target of an id; nothing happens if there is none.
    static void ReleaseTemporary(int id);
    /// Releases every temporary still held (the end of a camera's rendering).
    static void ReleaseAllTemporaries();
    /// Ages the free list and frees textures unused for several frames.
    static void EndFrame();
    /// Frees everything (a new device, tests).
    static void Clear();

    /// Textures held by callers (temporaries included).
    static int InUseCount();
    static int FreeCount();

private:
    struct Entry {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    struct State;
    static std::vector<Entry>& Entries();
    static std::unordered_map<int, RenderTexture*>& Temporaries();
};

}  // namespace engine
