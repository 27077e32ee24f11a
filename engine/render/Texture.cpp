/*
 * Holds what textures share: storing the sampling modes and creating or refreshing the GPU copy of
 * their pixels.
 */
#include "engine/render/Texture.h"

namespace engine {

// The field is set before the hook runs, since ApplySampling() reads it from there.
void Texture::SetFilterMode(TextureFilter filter) {
    filter_ = filter;
    OnSamplingChanged();
}

void Texture::SetWrapMode(TextureWrap wrap) {
    wrap_ = wrap;
    OnSamplingChanged();
}

GpuHandle Texture::UploadPixels(GpuResource& gpu, bool& dirty, int depth, const void* pixels) {
    RenderServer& server = Graphics::Server();
    TextureDesc desc{width_, height_, depth, filter_, wrap_};
    const auto* data = static_cast<const uint8_t*>(pixels);
    // Creation uploads the current pixels, so it clears `dirty` too; otherwise the next call would
    // send them again.
    if (!gpu.Valid()) {
        gpu = {server.CreateTexture(desc, data), Graphics::Generation()};
        dirty = false;
    } else if (dirty) {
        server.UpdateTexture(gpu.handle, desc, data);
        dirty = false;
    }
    return gpu.handle;
}

void Texture::ApplySampling(const GpuResource& gpu) {
    if (gpu.Valid()) Graphics::Server().SetTextureSampling(gpu.handle, filter_, wrap_);
}

}  // namespace engine
