#include "engine/render/Texture3D.h"

#include "engine/core/Log.h"

namespace engine {

Texture3D::Texture3D(int width, int height, int depth) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    depth_ = depth > 1 ? depth : 2;  // a depth of one would be a 2D texture to the device
    wrap_ = TextureWrap::Clamp;
    pixels_.assign(static_cast<size_t>(width_) * height_ * depth_, Color32());
}

Texture3D::~Texture3D() {
    if (gpu_.Valid()) Graphics::Server().DestroyTexture(gpu_.handle);
}

void Texture3D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Error("[Texture3D] SetPixels32 needs width * height * depth pixels");
        return;
    }
    pixels_ = std::move(pixels);
    dirty_ = true;
}

GpuHandle Texture3D::GpuTexture() {
    RenderServer& server = Graphics::Server();
    TextureDesc desc{width_, height_, depth_, filter_, wrap_};
    const uint8_t* data = reinterpret_cast<const uint8_t*>(pixels_.data());
    if (!gpu_.Valid()) {
        gpu_ = {server.CreateTexture(desc, data), Graphics::Generation()};
        dirty_ = false;
    } else if (dirty_) {
        server.UpdateTexture(gpu_.handle, desc, data);
        dirty_ = false;
    }
    return gpu_.handle;
}

void Texture3D::OnSamplingChanged() {
    if (gpu_.Valid()) Graphics::Server().SetTextureSampling(gpu_.handle, filter_, wrap_);
}

}  // namespace engine
