#pragma once
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Size and kind of a render texture.
struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    /// 0 for none; anything else gives a sampleable 24-bit depth buffer.
    int depthBufferBits = 0;
    TextureFilter filter = TextureFilter::Bilinear;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

class RenderTexture;

/// The depth buffer of a render texture, sampled as a texture (red channel = depth 0..1).
class DepthTextureView : public Texture {
public:
    explicit DepthTextureView(RenderTexture& owner) : owner_(owner) {}
    GpuHandle GpuTexture() override;

private:
    RenderTexture& owner_;
};

/// An RGBA8 colour target the GPU draws into, with an optional depth buffer. Created on first use.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    RenderTexture(int width, int height, int depthBufferBits = 0)
        : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits}) {}
    ~RenderTexture() override;
    RenderTexture* AsRenderTexture() override { return this; }

    const RenderTextureDescriptor& Descriptor() const { return desc_; }
    int DepthBufferBits() const { return desc_.depthBufferBits; }
    /// Makes the GPU target now (otherwise it is made on first use).
    void Create();
    /// Frees the GPU target; using it again makes a new, undefined one.
    void Release();
    bool IsCreated() const { return gpu_.Valid(); }
    /// The framebuffer handle to draw into.
    GpuHandle GpuTarget();
    GpuHandle GpuTexture() override;
    /// The depth texture (0 without a depth buffer).
    GpuHandle GpuDepthTexture();
    /// The depth buffer as a texture to sample (samples as 0 without a depth buffer).
    Texture& DepthTexture() { return depthView_; }
    /// RGBA8 pixels of a rectangle, bottom row first.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);

protected:
    void OnSamplingChanged() override;

private:
    RenderTextureDescriptor desc_;
    GpuResource gpu_;
    GpuHandle color_ = 0;
    GpuHandle depth_ = 0;
    DepthTextureView depthView_{*this};
};

}  // namespace engine
