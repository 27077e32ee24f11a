#pragma once
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

/// A 3D RGBA8 texture (colour lookup tables). Pixel (x, y, z) is stored at x + width * (y + height * z).
class Texture3D : public Texture {
public:
    Texture3D(int width, int height, int depth);
    ~Texture3D() override;

    int Depth() const { return depth_; }
    bool Is3D() const override { return true; }
    /// Replaces every pixel; the count must be width * height * depth.
    void SetPixels32(std::vector<Color32> pixels);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    void Apply() { dirty_ = true; }
    GpuHandle GpuTexture() override;

protected:
    void OnSamplingChanged() override;

private:
    int depth_ = 1;
    std::vector<Color32> pixels_;
    GpuResource gpu_;
    bool dirty_ = true;
};

}  // namespace engine
