/*
 * Collects coloured, optionally textured rectangles into vertex arrays and sends them out in few
 * draws. Begin sets a pixel projection, Add appends four corners and two triangles, and a change
 * of material or texture makes Add flush the pending quads first. Flush hands the arrays to one
 * reused dynamic mesh and draws it; End flushes the rest and drops the borrowed pointers.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {
const int kMainTex = ShaderProperty::ToId("_MainTex");
const int kMatrixVP = ShaderProperty::ToId("_MatrixVP");
}  // namespace

QuadBatch::QuadBatch() {
    mesh_.MarkDynamic();
}
QuadBatch::~QuadBatch() = default;

void QuadBatch::Begin(int width, int height) {
    draws_ = 0;
    ShaderGlobals::Set(kMatrixVP, ShaderValue::Matrix(Matrix4x4::Ortho(0, static_cast<float>(width), 0,
                                                                       static_cast<float>(height), -1, 1)));
    // A failed shader load leaves the pointer empty, so the next Begin tries again; until one
    // succeeds, Add drops quads that bring no material.
    if (!defaultMaterial_) {
        if (auto shader = RenderAssets::LoadShader("shaders/UnlitTransparent.shader")) {
            defaultMaterial_ = std::make_shared<Material>(shader);
            defaultMaterial_->EnableKeyword("USE_VERTEX_COLOR");
        }
    }
}

void QuadBatch::Add(float x, float y, float w, float h, const Color& color, Texture* texture,
                    Material* material, Vector2 uv0, Vector2 uv1) {
    if (!material) material = defaultMaterial_.get();
    if (!material) return;
    // Must come before the assignments below, because Flush draws the pending quads with the
    // stored pair.
    if ((material != material_ || texture != texture_) && !indices_.empty()) Flush();
    material_ = material;
    texture_ = texture;
    // Index of this quad's first vertex: the third quad gets base 8 and the triangles 8, 9, 10 and
    // 8, 10, 11.
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    // Clockwise on screen: bottom-left, top-left, top-right, bottom-right.
    vertices_.insert(vertices_.end(), {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}});
    uvs_.insert(uvs_.end(), {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}});
    colors_.insert(colors_.end(), {color, color, color, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::Flush() {
    if (indices_.empty() || !material_) return;
    mesh_.SetVertices(std::move(vertices_));
    mesh_.SetUV(std::move(uvs_));
    mesh_.SetColors(std::move(colors_));
    mesh_.SetTriangles(std::move(indices_));
    // A moved-from vector has unspecified contents, so clear guarantees that the next base is 0.
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    std::vector<DrawOverride> overrides;
    if (texture_) overrides.push_back({kMainTex, ShaderValue::FromTexture(texture_)});
    DrawSubmitter::Draw(mesh_, 0, *material_, 0, Matrix4x4::Identity(), &overrides);
    ++draws_;
}

void QuadBatch::End() {
    Flush();
    material_ = nullptr;
    texture_ = nullptr;
}

}  // namespace engine
