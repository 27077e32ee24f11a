#include "engine/ui/Sprite.h"

#include "engine/ui/UITexture.h"

namespace engine {

UITexture* Sprite::Texture() const {
    if (!texture_ && !texture.empty()) texture_ = UITextureCache::Load(texture);
    return texture_;
}

Rect Sprite::PixelRect() const {
    if (rect.z > 0 && rect.w > 0) return {rect.x, rect.y, rect.z, rect.w};
    UITexture* t = Texture();
    return t ? Rect{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)} : Rect{0, 0, 1, 1};
}

Vector4 Sprite::UvRect() const {
    UITexture* t = Texture();
    if (!t || t->width <= 0 || t->height <= 0) return {0, 0, 1, 1};
    Rect r = PixelRect();
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

}  // namespace engine
