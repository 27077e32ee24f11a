/*
 * Holds a block of RGBA pixels on the CPU and hands it to UploadPixels whenever the GPU texture is
 * asked for, with dirty_ marking that new pixels are waiting.
 */
#include "engine/render/Texture3D.h"

#include "engine/core/Log.h"

namespace engine {

Texture3D::Texture3D(int width, int height, int depth) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    depth_ = depth > 1 ? depth : 2;  // a depth of one would be a 2D texture to the device
    // Clamping keeps lookups at one edge from blending with the opposite edge of the volume.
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
    return UploadPixels(gpu_, dirty_, depth_, pixels_.data());
}

void Texture3D::OnSamplingChanged() {
    ApplySampling(gpu_);
}

}  // namespace engine
