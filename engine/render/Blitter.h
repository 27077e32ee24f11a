#pragma once
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenTint.h"

namespace engine {

class Material;

/// Full-screen copies between targets. A null destination texture is the window.
class Blitter {
public:
    /// Plain copy (scaled with the source's filter).
    static void Copy(Texture& source, RenderTexture* dest, int windowWidth, int windowHeight);
    /// Whether tinted copies can be made (their shader loads).
    static bool CanCopyTinted();
    /// Copy (scaled, bilinear) with a plain colour laid over the picture on the way.
    static void CopyTinted(Texture& source, RenderTexture* dest, const ScreenTint& tint, int windowWidth,
                           int windowHeight);
    /// Draws `material` over the whole destination with "_MainTex" = source (every pass when pass < 0).
    static void Draw(Texture& source, RenderTexture* dest, Material& material, int pass, int windowWidth,
                     int windowHeight);
    /// Binds a destination and returns its size.
    static void Bind(RenderTexture* dest, int windowWidth, int windowHeight, int& width, int& height);
};

}  // namespace engine
