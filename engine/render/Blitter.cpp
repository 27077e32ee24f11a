/*
 * Copies pictures over whole targets, either with a direct GPU blit or by drawing a quad with a
 * material. Copy chooses between the two, CopyTinted sets its colour and draws, and Draw is the
 * shared path that binds the destination, attaches the source and submits the quad. The two
 * built-in materials are made on first use and kept in the EngineContext.
 */
#include "engine/render/Blitter.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {

const int kMainTex = ShaderProperty::ToId("_MainTex");
const int kMainTexTexelSize = ShaderProperty::ToId("_MainTex_TexelSize");
const int kTintColor = ShaderProperty::ToId("_TintColor");

/// Two triangles covering clip space, wound clockwise on screen.
Mesh& FullScreenQuad() {
    // Built on the first call and never deleted, so no destructor runs for it at exit.
    static Mesh* mesh = [] {
        auto* m = new Mesh();
        // The corners are already in clip space, which is why Draw passes an identity matrix.
        m->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->SetTriangles({0, 1, 2, 0, 2, 3});
        return m;
    }();
    return *mesh;
}

struct BlitterState {
    std::shared_ptr<Material> copy, tinted;
};

Material* MaterialOf(std::shared_ptr<Material>& material, const char* shaderPath) {
    // A failed load leaves the slot null, so the next call tries again.
    if (!material) {
        auto shader = RenderAssets::LoadShader(shaderPath);
        if (!shader) return nullptr;
        material = std::make_shared<Material>(shader);
    }
    return material.get();
}

Material* CopyMaterial() {
    return MaterialOf(EngineContext::Current().Get<BlitterState>().copy, "shaders/Blit.shader");
}

Material* TintedCopyMaterial() {
    return MaterialOf(EngineContext::Current().Get<BlitterState>().tinted, "shaders/ScreenTint.shader");
}

}  // namespace

void Blitter::Bind(RenderTexture* dest, int windowWidth, int windowHeight, int& width, int& height) {
    // A null destination means the window: target 0 with the window's size.
    width = dest ? dest->Width() : windowWidth;
    height = dest ? dest->Height() : windowHeight;
    Graphics::Server().BindRenderTarget(dest ? dest->GpuTarget() : 0, width, height);
}

void Blitter::Copy(Texture& source, RenderTexture* dest, int windowWidth, int windowHeight) {
    // Source and destination are the same texture, so there is nothing to copy.
    if (&source == dest) return;
    // A render texture has a GPU target to blit from and needs no shader. Other textures are drawn
    // with the copy material, and if its shader does not load nothing is drawn.
    if (RenderTexture* rt = source.AsRenderTexture()) {
        int w = dest ? dest->Width() : windowWidth, h = dest ? dest->Height() : windowHeight;
        Graphics::Server().BlitTarget(rt->GpuTarget(), rt->Width(), rt->Height(),
                                      dest ? dest->GpuTarget() : 0, w, h,
                                      rt->FilterMode() == TextureFilter::Bilinear);
        return;
    }
    if (Material* copy = CopyMaterial()) Draw(source, dest, *copy, 0, windowWidth, windowHeight);
}

bool Blitter::CanCopyTinted() {
    // Asking also creates the material, which CopyTinted then reuses.
    return TintedCopyMaterial() != nullptr;
}

void Blitter::CopyTinted(Texture& source, RenderTexture* dest, const ScreenTint& tint, int windowWidth,
                         int windowHeight) {
    Material* material = TintedCopyMaterial();
    if (!material) return Copy(source, dest, windowWidth, windowHeight);  // callers ask CanCopyTinted first
    // The material is shared by all tinted copies in the context, so the colour must be set anew
    // before each draw.
    material->SetColor(kTintColor, tint.color);
    Draw(source, dest, *material, 0, windowWidth, windowHeight);
}

void Blitter::Draw(Texture& source, RenderTexture* dest, Material& material, int pass, int windowWidth,
                   int windowHeight) {
    int w = 0, h = 0;
    Bind(dest, windowWidth, windowHeight, w, h);
    float sw = static_cast<float>(source.Width()), sh = static_cast<float>(source.Height());
    // Passed as overrides of this one draw, so the source is not written into the caller's
    // material. A 200x100 source gives the texel size (0.005, 0.01, 200, 100).
    std::vector<DrawOverride> overrides{{kMainTex, ShaderValue::FromTexture(&source)},
                                        {kMainTexTexelSize, ShaderValue::Vector({1 / sw, 1 / sh, sw, sh})}};
    DrawSubmitter::Draw(FullScreenQuad(), 0, material, pass, Matrix4x4::Identity(), &overrides);
}

}  // namespace engine
