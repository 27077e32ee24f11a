#pragma once
#include "engine/render/Graphics.h"
#include "engine/scene/Asset.h"

namespace engine {

class RenderTexture;

/// Base of every texture a material can sample: 2D pictures, 3D lookup tables, render textures.
class Texture : public Asset {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFilter FilterMode() const { return filter_; }
    TextureWrap WrapMode() const { return wrap_; }
    void SetFilterMode(TextureFilter filter);
    void SetWrapMode(TextureWrap wrap);
    virtual bool Is3D() const { return false; }
    /// The render texture this is, or nullptr (asked per blit, so no cast is needed on the frame's path).
    virtual RenderTexture* AsRenderTexture() { return nullptr; }
    /// The GPU texture to sample, uploading or creating it first when needed (0 when it cannot exist).
    virtual GpuHandle GpuTexture() = 0;

protected:
    /// Pushes filter and wrap changes to an existing GPU texture.
    virtual void OnSamplingChanged() {}
    /// For textures that keep their RGBA8 pixels: creates `gpu` from them on first use, or uploads them
    /// again when `dirty`; returns the handle.
    GpuHandle UploadPixels(GpuResource& gpu, bool& dirty, int depth, const void* pixels);
    /// Applies the filter and wrap modes to `gpu` when it exists.
    void ApplySampling(const GpuResource& gpu);

    int width_ = 0;
    int height_ = 0;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
};

}  // namespace engine
