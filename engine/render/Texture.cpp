#include "engine/render/Texture.h"

namespace engine {

void Texture::SetFilterMode(TextureFilter filter) {
    filter_ = filter;
    OnSamplingChanged();
}

void Texture::SetWrapMode(TextureWrap wrap) {
    wrap_ = wrap;
    OnSamplingChanged();
}

}  // namespace engine
