/*
 * Keeps UI pictures in one table keyed by name, filled either by decoding image files or from
 * pixels made in code. Load and Add share the table, so a picture added under a path is what a
 * later Load of that path returns. Entries are never removed, and callers get raw pointers into
 * them.
 */
#include "engine/ui/UITexture.h"

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Log.h"

#include <stb/stb_image.h>

namespace engine {

namespace {
// The unique_ptr keeps each texture at a fixed address while the map grows, so pointers handed out
// stay valid.
std::map<std::string, std::unique_ptr<UITexture>>& Textures() {
    static std::map<std::string, std::unique_ptr<UITexture>> textures;
    return textures;
}

// A non-empty environment variable wins over the folder compiled in under the same name.
std::filesystem::path Resolve(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    const char* env = std::getenv("SPLAT_CONTENT_DIR");
    return std::filesystem::path(env && *env ? env : SPLAT_CONTENT_DIR) / p;
}
}  // namespace

UITexture* UITextureCache::Load(const std::string& path) {
    auto& all = Textures();
    // The key is the path as given, so two spellings of one file load twice.
    if (auto it = all.find(path); it != all.end()) return it->second.get();
    std::string file = Resolve(path).string();
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    // A failure is not cached; the next call tries the file again.
    if (!pixels) {
        Log::Error("[UITexture] cannot read '" + file + "'");
        return nullptr;
    }
    auto texture = std::make_unique<UITexture>();
    texture->path = path;
    texture->width = w;
    texture->height = h;
    // Image files store the top row first; textures and sprite rects count from the bottom.
    size_t row = static_cast<size_t>(w) * 4;
    texture->rgba.resize(row * h);
    // With three rows, y = 0 copies source row 2 and y = 2 copies source row 0.
    for (int y = 0; y < h; ++y)
        std::copy(pixels + row * (h - 1 - y), pixels + row * (h - y), texture->rgba.begin() + row * y);
    stbi_image_free(pixels);
    UITexture* out = texture.get();
    all[path] = std::move(texture);
    return out;
}

UITexture* UITextureCache::Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    // An existing entry is refilled in place, so pointers to it see the new pixels.
    auto& slot = Textures()[name];
    if (!slot) slot = std::make_unique<UITexture>();
    slot->path = name;
    slot->width = width;
    slot->height = height;
    slot->rgba = std::move(rgba);
    ++slot->version;
    return slot.get();
}

void UITextureCache::ForgetGpuHandles() {
    for (auto& [path, texture] : Textures()) texture->gpu = 0;
}

}  // namespace engine
