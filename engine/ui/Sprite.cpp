#include "engine/ui/Sprite.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A sprite shows one region of its texture, so it samples clamped: repeating would blend the opposite
// edge into the outermost pixels (a hairline along the edge of a gradient or a sliced frame).
Texture2D* Sprite::Texture() const {
    if (!texture_ && !texture.empty()) {
        texture_ = RenderAssets::LoadTexture(texture);
        if (texture_) texture_->SetWrapMode(TextureWrap::Clamp);
    }
    return texture_.get();
}

Rect Sprite::PixelRect() const {
    if (rect.z > 0 && rect.w > 0) return {rect.x, rect.y, rect.z, rect.w};
    Texture2D* t = Texture();
    return t ? Rect{0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())} : Rect{0, 0, 1, 1};
}

Vector4 Sprite::UvRect() const {
    Texture2D* t = Texture();
    if (!t || t->Width() <= 0 || t->Height() <= 0) return {0, 0, 1, 1};
    Rect r = PixelRect();
    float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace engine
