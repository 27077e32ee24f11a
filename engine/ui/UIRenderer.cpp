/*
 * Turns the canvases' graphics into one mesh of screen-pixel triangles, split into batches that
 * each take one draw call. Build refreshes the canvases, walks them in drawing order and hands
 * each visible graphic to AddGraphic, which folds it, appends it to the last batch or opens a new
 * one. Draw then uploads the vertices and indices and submits the batches in the same order, so
 * later graphics land on top. Fold relies on that order too: whatever is already in the batch list
 * lies beneath the layer being folded. Draw consumes a build once and rebuilds if called again.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>

#include "engine/render/DrawSubmitter.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {
const int kMatrixVP = ShaderProperty::ToId("_MatrixVP");
const int kMainTex = ShaderProperty::ToId("_MainTex");
const int kGlyphTex = ShaderProperty::ToId("_GlyphTex");
const int kTint = ShaderProperty::ToId("_Tint");

// Gives each kind its own bit: Sprite 1, Glyph 2, Solid 4. A mesh mixing sprites and glyphs
// therefore has the mask 3, which matches no single kind.
constexpr int Bit(UIVertexKind kind) {
    return 1 << static_cast<int>(kind);
}

int KindsOf(const UIMesh& mesh) {
    int kinds = 0;
    for (const UIVertex& v : mesh.vertices) kinds |= Bit(v.kind);
    return kinds;
}

/// A material of an element's own takes folded colours when its shader declares "_Tint" (and applies it
/// as the UI shader does).
bool TakesTint(const Material& material) {
    // Only the declaration is checked. A material without a shader counts as unable to take a
    // tint.
    const Shader* shader = material.GetShader();
    return shader && shader->Default(kTint) != nullptr;
}

/// One plain colour over the whole of a `width` x `height` target: a solid quad, its corners alike in
/// colour, its sides along the target's and reaching past them.
bool IsPlainScreenLayer(const UIMesh& mesh, const Matrix4x4& m, int width, int height) {
    // Four vertices and six indices are what a single AddQuad leaves; a layer built of more pieces
    // is drawn normally.
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6) return false;
    Vector3 corners[4];
    // The bounds start inside out, so the first corner replaces all four.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const UIVertex& v = mesh.vertices[i];
        if (v.kind != UIVertexKind::Solid || !(v.color == mesh.vertices[0].color)) return false;
        const Vector3 p = corners[i] = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Exact comparison works because the bounds are copies of corner values; a rotated quad has
    // corners off those sides and is refused. For a target 100 pixels wide, the test below needs
    // x0 under 0.5 and x1 over 99.5.
    for (const Vector3& p : corners)  // a rectangle: each corner on two of its sides
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    // Covering every pixel's centre is covering the target.
    return x0 < 0.5f && y0 < 0.5f && x1 > static_cast<float>(width) - 0.5f &&
           y1 > static_cast<float>(height) - 0.5f;
}

std::shared_ptr<Material> Variant(const std::shared_ptr<Shader>& shader, const char* keyword) {
    auto m = std::make_shared<Material>(shader);
    m->EnableKeyword(keyword);
    return m;
}
}  // namespace

// If the shader does not load, all four materials stay null. Build still works then, and Draw
// returns before it needs a material.
UIRenderer::UIRenderer() {
    if (auto shader = RenderAssets::LoadShader("shaders/UI.shader")) {
        material_ = std::make_shared<Material>(shader);
        spriteMaterial_ = Variant(shader, "UI_SPRITE");
        glyphMaterial_ = Variant(shader, "UI_GLYPH");
        solidMaterial_ = Variant(shader, "UI_SOLID");
    }
}

// Matches only masks of exactly one bit; any mixture falls through to the general material. The
// variants are dereferenced unchecked, which holds because the constructor sets them together with
// material_ and Draw tests that one first.
Material& UIRenderer::MaterialFor(int kinds) {
    if (kinds == Bit(UIVertexKind::Sprite)) return *spriteMaterial_;
    if (kinds == Bit(UIVertexKind::Glyph)) return *glyphMaterial_;
    if (kinds == Bit(UIVertexKind::Solid)) return *solidMaterial_;
    return *material_;
}

UIRenderer::~UIRenderer() {
    if (mesh_.Valid()) Graphics::Server().DestroyMesh(mesh_.handle);
}

// Returns false with nothing changed when the graphic is not a plain screen layer, so that
// AddGraphic can go on to draw it.
bool UIRenderer::Fold(Graphic& g, const UIMesh& mesh, float groupAlpha) {
    if (!IsPlainScreenLayer(mesh, g.GetTransform().LocalToWorldMatrix(), foldWidth_, foldHeight_))
        return false;
    Color layer = mesh.vertices[0].color;
    layer.a *= groupAlpha;
    // Every batch so far lies beneath this layer, so each takes its colour, on top of any layer
    // folded earlier.
    for (Batch& b : batches_) b.tint = b.tint.Then(layer);
    sceneTint_ = sceneTint_.Then(layer);
    // Closes the batches beneath. With three batches the mark is 3, and the next graphic must open
    // a fourth; joining the third would lay this layer's colour over something that belongs above
    // it.
    foldedBatches_ = batches_.size();
    ++stats_.folded;
    return true;
}

void UIRenderer::AddGraphic(Graphic& g, float groupAlpha) {
    const UIMesh& mesh = g.Mesh();
    if (mesh.indices.empty()) return;
    Material* material = g.GetMaterial();
    // Fully transparent under the UI material, it would only cost fill rate (a faded-out flash covers
    // the whole screen); a graphic with a material of its own may not use the vertex alpha.
    if (!material && std::none_of(mesh.vertices.begin(), mesh.vertices.end(),
                                  [](const UIVertex& v) { return v.color.a > 0; }))
        return;
    // Folding stays off until the next Build. Folds already made still hold, since those layers
    // lie beneath this graphic.
    if (material && !TakesTint(*material)) folding_ = false;  // nothing folds over what cannot take it
    // Comes before the count below, so a folded layer appears in stats_.folded and not in
    // stats_.graphics.
    if (folding_ && !material && Fold(g, mesh, groupAlpha)) return;
    ++stats_.graphics;
    // With a material of its own the kinds are not examined; 0 makes the kind comparison below
    // pass between two graphics that share that material.
    const int kinds = material ? 0 : KindsOf(mesh);
    // Text and plain colours read no sprite texture, so any sprite texture they carry is not theirs.
    const bool readsSprite = material || (kinds & Bit(UIVertexKind::Sprite));
    Texture* texture = readsSprite ? g.MainTexture() : nullptr;
    Batch* last = batches_.empty() ? nullptr : &batches_.back();
    // Only the last batch is a candidate, because joining an earlier one would change the drawing
    // order. Under the UI's material a missing texture on either side agrees with any; under a
    // graphic's own material the textures must be identical.
    bool joins =
        last && batches_.size() > foldedBatches_ && last->material == material && last->kinds == kinds &&
        (material ? last->texture == texture : (!texture || !last->texture || last->texture == texture));
    if (!joins) {
        batches_.push_back({material, texture, kinds, static_cast<int>(indices_.size()), 0, {}});
        last = &batches_.back();
    } else if (!last->texture) {
        // The batch had no texture yet, so it takes this graphic's, and later graphics with a
        // different one can no longer join.
        last->texture = texture;
    }
    // Taken before the vertices are appended, to shift the mesh's own indices: with 8 vertices
    // already present, index 2 becomes 10.
    auto base = static_cast<uint32_t>(vertices_.size());
    const Matrix4x4& m = g.GetTransform().LocalToWorldMatrix();
    for (const UIVertex& v : mesh.vertices) {
        Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
        // The fourth value carries the vertex kind as a float. The group's alpha is multiplied in
        // per vertex, so graphics from different groups can share a batch.
        vertices_.push_back({p.x, p.y, 0, static_cast<float>(v.kind), 0, 0, v.uv.x, v.uv.y, v.color.r,
                             v.color.g, v.color.b, v.color.a * groupAlpha});
    }
    for (uint32_t i : mesh.indices) indices_.push_back(base + i);
    last->indexCount += static_cast<int>(mesh.indices.size());
}

void UIRenderer::Build(int width, int height, bool foldIntoScene) {
    // Must come before the walk, which reads the graphics' meshes and transforms.
    Canvas::RefreshAll();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    stats_ = {};
    sceneTint_ = {};
    foldWidth_ = width;
    foldHeight_ = height;
    folding_ = foldIntoScene;
    foldedBatches_ = 0;
    drawn_ = false;
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        UITree::Walk(*canvas, [this](const GraphicVisit& v) {
            // A group faded to zero hides its graphics here, even those with materials of their
            // own, which the vertex alpha test in AddGraphic leaves alone.
            if (v.group.alpha > 0) AddGraphic(*v.graphic, v.group.alpha);
        });
    stats_.batches = static_cast<int>(batches_.size());
    stats_.vertices = static_cast<int>(vertices_.size());
}

void UIRenderer::Render(int width, int height) {
    // Builds with folding off, so Draw alone gives the whole picture and nobody has to apply
    // SceneTint().
    Build(width, height);
    Draw(width, height);
}

void UIRenderer::Draw(int width, int height) {
    // The rebuild runs with folding off, so it also resets the scene tint left by the earlier
    // build.
    if (drawn_) Build(width, height);
    // Set before the early return, so a build with nothing to draw counts as drawn too.
    drawn_ = true;
    if (batches_.empty() || !material_) return;
    RenderServer& server = Graphics::Server();
    if (!mesh_.Valid()) mesh_ = {server.CreateMesh(), Graphics::Generation()};
    server.UpdateMesh(mesh_.handle, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                      static_cast<int>(indices_.size()), true);
    Texture& atlas = TextEngine::Atlas().Texture();
    // Slots 0 and 2 hold for the whole frame; slots 1 and 3 are rewritten for each batch.
    std::vector<DrawOverride> overrides(4);
    // Maps pixels straight to the target with the origin at the lower left. The vertices are
    // already in screen pixels, so the draws below use an identity model matrix.
    overrides[0] = {kMatrixVP, ShaderValue::Matrix(Matrix4x4::Ortho(0, static_cast<float>(width), 0,
                                                                    static_cast<float>(height), -1, 1))};
    overrides[2] = {kGlyphTex, ShaderValue::FromTexture(&atlas)};
    for (const Batch& b : batches_) {
        if (b.tint.Covers()) continue;  // wholly under an opaque layer
        overrides[1] = {kMainTex, ShaderValue::FromTexture(b.texture ? b.texture : &Texture2D::White())};
        overrides[3] = {kTint, ShaderValue::FromColor(b.tint.color)};
        Material& material = b.material ? *b.material : MaterialFor(b.kinds);
        DrawSubmitter::DrawRange(mesh_.handle, b.indexStart, b.indexCount, material, 0, Matrix4x4::Identity(),
                                 &overrides);
    }
}

}  // namespace engine
