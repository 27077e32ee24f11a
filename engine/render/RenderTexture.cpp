/*
 * Backs a colour target with a GPU resource made on demand: the handle getters call Create, which
 * returns at once while the stored handle is valid. One server call fills the target, colour and
 * depth handles, and Release drops all three together.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

GpuHandle DepthTextureView::GpuTexture() {
    width_ = owner_.Width();
    height_ = owner_.Height();
    return owner_.GpuDepthTexture();
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) : desc_(desc) {
    // Sizes below 1 are raised to 1, and Descriptor() reports the raised size rather than the
    // requested one.
    desc_.width = std::max(1, desc_.width);
    desc_.height = std::max(1, desc_.height);
    width_ = desc_.width;
    height_ = desc_.height;
    filter_ = desc_.filter;
    wrap_ = TextureWrap::Clamp;
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Create() {
    if (gpu_.Valid()) return;
    GpuHandle target = Graphics::Server().CreateRenderTarget(
        desc_.width, desc_.height, desc_.depthBufferBits > 0, filter_, &color_, &depth_);
    gpu_ = {target, Graphics::Generation()};
}

void RenderTexture::Release() {
    if (gpu_.Valid()) Graphics::Server().DestroyRenderTarget(gpu_.handle);
    gpu_ = {};
    color_ = depth_ = 0;
}

GpuHandle RenderTexture::GpuTarget() {
    Create();
    return gpu_.handle;
}

GpuHandle RenderTexture::GpuTexture() {
    Create();
    return color_;
}

GpuHandle RenderTexture::GpuDepthTexture() {
    Create();
    return depth_;
}

std::vector<uint8_t> RenderTexture::ReadPixels(int x, int y, int width, int height) {
    x = std::clamp(x, 0, desc_.width);
    y = std::clamp(y, 0, desc_.height);
    // The origin is clamped first, so the room left is never negative: x = 250 with width = 20 in
    // a 256 wide target reads 6 columns.
    width = std::clamp(width, 0, desc_.width - x);
    height = std::clamp(height, 0, desc_.height - y);
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    if (!out.empty()) Graphics::Server().ReadPixels(GpuTarget(), x, y, width, height, out.data());
    return out;
}

void RenderTexture::OnSamplingChanged() {
    // The pool matches textures by descriptor, so the filter must stay in step there.
    desc_.filter = filter_;
    if (gpu_.Valid()) Graphics::Server().SetTextureSampling(color_, filter_, wrap_);
}

}  // namespace engine
