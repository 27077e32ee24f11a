#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture2D;

/// A region of a texture for UI images, with a border (pixels: left, bottom, right, top) that stays
/// unscaled when the image is drawn sliced.
class Sprite : public Asset {
public:
    /// Content path of the image file.
    const std::string& TexturePath() const { return texture; }
    void SetTexturePath(std::string path) {
        texture = std::move(path);
        texture_ = nullptr;
    }
    /// Uses a texture made in code instead of a file.
    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    /// The loaded texture (nullptr when the file cannot be read).
    Texture2D* Texture() const;
    /// Region in texture pixels (x, y, width, height from the bottom-left); empty means the whole texture.
    Rect PixelRect() const;
    void SetPixelRect(const Rect& r) { rect = {r.x, r.y, r.width, r.height}; }
    const Vector4& Border() const { return border; }
    void SetBorder(const Vector4& b) { border = b; }
    /// Texture pixels per canvas unit at a canvas scale of 1 (100 draws one texture pixel per unit).
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Texture coordinates of the region: min (x, y) and max (z, w).
    Vector4 UvRect() const;
    /// Region size in texture pixels.
    Vector2 Size() const { return PixelRect().Size(); }

    template <class V>
    void Describe(V& v) {
        v("texture", texture);
        v("rect", rect);
        v("border", border);
        v("pixelsPerUnit", pixelsPerUnit);
    }

private:
    std::string texture;
    Vector4 rect{};  // x, y, width, height
    Vector4 border{};
    float pixelsPerUnit = 100;
    mutable std::shared_ptr<Texture2D> texture_;
};

}  // namespace engine
