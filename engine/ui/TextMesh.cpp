/*
 * Turns a string into a mesh of textured quads, one per glyph that has a bitmap. Setters only mark
 * the mesh dirty. RenderMesh, which Layout also goes through, rebuilds it when that mark is set or
 * when the glyph atlas or text engine has a new generation. Rebuild lays the text out in pixels,
 * moves the anchor point to the origin and scales to world units.
 */
#include "engine/ui/TextMesh.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextEngine.h"

namespace engine {

TextMesh::TextMesh() : mesh_(std::make_shared<Mesh>()) {}
TextMesh::~TextMesh() = default;

void TextMesh::Awake() {
    // A material set before Awake is kept. If the shader does not load, none is set and RenderMesh
    // skips the texture.
    if (SharedMaterial()) return;
    if (auto shader = RenderAssets::LoadShader("shaders/TextMesh.shader"))
        SetSharedMaterial(std::make_shared<Material>(shader));
}

void TextMesh::SetText(const std::string& t) {
    if (t == text) return;
    text = t;
    dirty_ = true;
}
void TextMesh::SetFont(Font* f) {
    font = f;
    dirty_ = true;
}
const Font* TextMesh::GetFont() const {
    return font ? font.Get() : Font::Default();
}
void TextMesh::SetFontSize(int size) {
    fontSize = size;
    dirty_ = true;
}
void TextMesh::SetCharacterSize(float size) {
    characterSize = size;
    dirty_ = true;
}
void TextMesh::SetLineSpacing(float s) {
    lineSpacing = s;
    dirty_ = true;
}
void TextMesh::SetAnchor(TextAnchor a) {
    anchor = a;
    dirty_ = true;
}
void TextMesh::SetAlignment(Alignment a) {
    alignment = a;
    dirty_ = true;
}
void TextMesh::SetColor(const Color& c) {
    color = c;
    dirty_ = true;
}

const TextLayout& TextMesh::Layout() {
    RenderMesh();
    return layout_;
}

Mesh* TextMesh::RenderMesh() {
    GlyphAtlas& atlas = TextEngine::Atlas();
    if (dirty_ || builtAtlas_ != atlas.Generation() || builtEngine_ != TextEngine::Generation()) Rebuild();
    // Done on each call, not just after a rebuild, so a material replaced since then also gets the
    // atlas.
    if (Material* m = SharedMaterial()) m->SetTexture("_MainTex", &atlas.Texture());
    return mesh_.get();
}

void TextMesh::Rebuild() {
    dirty_ = false;
    builtEngine_ = TextEngine::Generation();
    TextSettings s;
    s.font = GetFont();
    s.pixelSize = static_cast<float>(std::max(1, fontSize));
    s.lineSpacing = lineSpacing;
    // Relies on Left, Center and Right having the values 0, 1 and 2 that horizontalAlign expects.
    s.horizontalAlign = static_cast<int>(alignment);
    layout_ = TextGenerator::Generate(TextGenerator::FromUtf8(text), s);
    // With the defaults 0.1 and 32, a pixel is 0.01 units and an em 0.32.
    float unit = characterSize * fontSize / 10.0f / s.pixelSize;  // world units per pixel
    // The anchor point of the block (pixels from its top-left corner, y up) goes to the origin.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // LowerRight is 8, so column 2 and row 2: the block moves left by its whole width and up by
    // its whole height.
    float ox = -layout_.width * 0.5f * column, oy = layout_.height * 0.5f * row;
    GlyphAtlas& atlas = TextEngine::Atlas();
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;
    // If the atlas's generation changes while quads are collected, the UVs already taken may be
    // stale, so the quads are collected once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        positions.clear();
        uvs.clear();
        indices.clear();
        uint32_t generation = atlas.Generation();
        for (const PlacedGlyph& g : layout_.glyphs) {
            const GlyphAtlas::Entry* e = atlas.Get(g.face, g.glyph, fontSize);
            if (!e || e->width == 0) continue;
            float x0 = (g.pen.x + e->left + ox) * unit, y1 = (g.pen.y + e->top + oy) * unit;
            float x1 = x0 + e->width * unit, y0 = y1 - e->height * unit;
            auto base = static_cast<uint32_t>(positions.size());
            positions.insert(positions.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
            uvs.insert(uvs.end(),
                       {{e->uv.x, e->uv.y}, {e->uv.x, e->uv.w}, {e->uv.z, e->uv.w}, {e->uv.z, e->uv.y}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (atlas.Generation() == generation) break;
    }
    builtAtlas_ = atlas.Generation();
    // Filled after the loop, so the counts match the final vertices.
    colors.assign(positions.size(), color);
    normals.assign(positions.size(), Vector3{0, 0, -1});
    mesh_->SetVertices(std::move(positions));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uvs));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(indices));
}

}  // namespace engine
