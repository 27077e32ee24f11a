#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/servers/RenderServer.h"

namespace engine {

/// A picture that sprites cut regions from: its pixels (RGBA8, bottom row first, as textures take them)
/// and, once the UI renderer has uploaded it, its GPU texture.
struct UITexture {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    GpuHandle gpu = 0;
    /// Bumped when the pixels change, so the renderer uploads again.
    int version = 1;
};

/// Textures by content path, loaded once and kept for the run.
class UITextureCache {
public:
    /// The texture at `path` (relative paths are under the content folder); nullptr, with a logged
    /// error, when it cannot be read.
    static UITexture* Load(const std::string& path);
    /// A texture made in code (tests, generated atlases); replaces one of the same name.
    static UITexture* Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    /// Forgets every GPU handle (after the render server that owned them went away).
    static void ForgetGpuHandles();
};

}  // namespace engine
