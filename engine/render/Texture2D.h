#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;

/// A 2D RGBA8 picture kept on the CPU (rows bottom first) and uploaded on Apply or first use.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, const Color32& fill = Color32(0, 0, 0, 0));
    ~Texture2D() override;

    /// Loads a PNG (or JPEG) file; nullptr with a logged error when the file is missing or broken.
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);
    /// From now on LoadPNG checks a file's header and size only and decodes the pixels the first time
    /// something asks for them (a run that draws nothing never does). A file whose image data turns out
    /// damaged then logs its error at that moment and reads as transparent. Off by default.
    static void DecodeWhenFirstUsed(bool later);
    /// Decodes the bytes of a PNG or JPEG picture; nullptr with what was found and what is supported in
    /// `whyNot` when they are not one.
    static std::shared_ptr<Texture2D> Decode(const std::vector<unsigned char>& bytes, std::string& whyNot);
    /// Shared 4x4 white, black, transparent and flat-normal textures.
    static Texture2D& White();
    static Texture2D& Black();
    static Texture2D& Transparent();

    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    /// Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color32>& GetPixels32() const {
        EnsurePixels();
        return pixels_;
    }
    /// Replaces every pixel; the count must be width * height.
    void SetPixels32(std::vector<Color32> pixels);
    /// The pixels to change in place (rows bottom first); the texture counts as changed, so Apply or
    /// the next use sends them.
    std::span<Color32> PixelsForWriting();
    /// The same, for a writer that changes only the rectangle given: the next use sends just that part
    /// (with any other rectangles so marked) when the texture is already on the GPU.
    std::span<Color32> PixelsForWriting(int x, int y, int width, int height);
    /// Changes the size; pixels become transparent.
    void Reinitialize(int width, int height);
    /// Sends the CPU pixels to the GPU.
    void Apply();
    /// Copies a rectangle of a render texture into this texture at (destX, destY) (call Apply after).
    void ReadPixels(RenderTexture& source, int x, int y, int width, int height, int destX = 0, int destY = 0);
    /// Writes the pixels as PNG (top row first, as image files are); false on failure.
    bool EncodeToPNG(const std::string& path) const;

    GpuHandle GpuTexture() override;

protected:
    void OnSamplingChanged() override;

private:
    /// Decodes the file kept by a deferred LoadPNG; nothing once the pixels are there.
    void EnsurePixels() const;

    mutable std::vector<Color32> pixels_;
    mutable std::vector<unsigned char> encoded_;  // the file, until its pixels are first needed
    GpuResource gpu_;
    bool dirty_ = true;                                                  // every pixel is to be sent
    int changedX0_ = 0, changedY0_ = 0, changedX1_ = 0, changedY1_ = 0;  // and this box, when not empty
};

/// Writes RGBA8 pixels (bottom row first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgbaBottomUp);

}  // namespace engine
