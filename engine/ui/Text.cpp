/*
 * Lays out a string at the canvas scale and builds one textured quad for each visible glyph.
 * Setters only mark the vertices dirty; OnPopulateMesh does the work, laying out in pixels and
 * dividing by the scale to get back to canvas units. It also notes the scale and the generations
 * it built with, and MeshOutOfDate compares these with the current ones.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEngine.h"

namespace engine {

void Text::SetText(const std::string& t) {
    // Setting the same text again costs no rebuild.
    if (t == text) return;
    text = t;
    SetVerticesDirty();
}

const Font* Text::GetFont() const {
    return font ? font.Get() : Font::Default();
}

void Text::SetFont(Font* f) {
    font = f;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    alignment = a;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow = m;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode m) {
    verticalOverflow = m;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float s) {
    lineSpacing = s;
    SetVerticesDirty();
}

float Text::CanvasScale() const {
    Canvas* c = GetCanvas();
    return c ? c->ScaleFactor() : 1.0f;
}

TextSettings Text::Settings(float scale, float width, bool wrap) const {
    TextSettings s;
    s.font = GetFont();
    // Whole pixels, so the atlas holds one rendering per size and shaping matches it.
    s.pixelSize = std::max(1.0f, std::round(fontSize * scale));
    s.wrapWidth = wrap ? width * scale : 0;
    s.boxWidth = width * scale;
    s.lineSpacing = lineSpacing;
    // The alignment counts in rows of three: 5 is column 2 here and row 1 in OnPopulateMesh.
    s.horizontalAlign = static_cast<int>(alignment) % 3;
    return s;
}

bool Text::MeshOutOfDate() const {
    return builtScale_ != CanvasScale() || builtAtlas_ != TextEngine::Atlas().Generation() ||
           builtEngine_ != TextEngine::Generation();
}

float Text::PreferredWidth() {
    float scale = CanvasScale();
    // Wrapping is off, so the width of 0 sets no limit on the lines.
    TextLayout l = TextGenerator::Generate(TextGenerator::FromUtf8(text), Settings(scale, 0, false));
    return l.width / scale;
}

float Text::PreferredHeight() {
    RectTransform* r = Rect();
    float scale = CanvasScale();
    float width = r ? r->GetRect().width : 0;
    TextLayout l =
        TextGenerator::Generate(TextGenerator::FromUtf8(text),
                                Settings(scale, width, horizontalOverflow == HorizontalWrapMode::Wrap));
    return l.height / scale;
}

const TextLayout& Text::Layout() {
    // Requested first because layout_ is filled while the mesh is built.
    Mesh();
    return layout_;
}

void Text::OnPopulateMesh(UIMesh& mesh, const engine::Rect& rect) {
    float scale = CanvasScale();
    builtScale_ = scale;
    builtEngine_ = TextEngine::Generation();
    GlyphAtlas& atlas = TextEngine::Atlas();
    TextSettings settings = Settings(scale, rect.width, horizontalOverflow == HorizontalWrapMode::Wrap);
    layout_ = TextGenerator::Generate(TextGenerator::FromUtf8(text), settings);
    int pixelSize = static_cast<int>(settings.pixelSize);
    float boxHeight = rect.height * scale;
    size_t lineCount = layout_.lines.size();
    // Drops lines from the end until the last one fits, with half a pixel of tolerance: in a box
    // of 40, a line ending at 40.3 stays and one ending at 60 goes.
    if (verticalOverflow == VerticalWrapMode::Truncate)
        while (lineCount > 0 && layout_.lines[lineCount - 1].bottom > boxHeight + 0.5f) --lineCount;
    float used = lineCount > 0 ? layout_.lines[lineCount - 1].bottom : 0;
    int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    // Moves the text down by half the spare height per row. With height 50, scale 2 and 40 pixels
    // used, 60 are spare: the middle row starts 15 units below the top, the lower row 30.
    float top = rect.y + rect.height - (boxHeight - used) * 0.5f * row / scale;

    // Packing a glyph may clear a full atlas; then every entry fetched so far is stale, so start over.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A second attempt must drop the quads of the first, whose texture coordinates are stale.
        mesh.Clear();
        uint32_t generation = atlas.Generation();
        Color c = VertexColor();
        for (const PlacedGlyph& g : layout_.glyphs) {
            if (g.line >= static_cast<int>(lineCount)) break;
            const GlyphAtlas::Entry* e = atlas.Get(g.face, g.glyph, pixelSize);
            if (!e || e->width == 0) continue;
            // Rounding the pen to whole pixels before dividing keeps the glyph offsets on the
            // pixel steps the atlas images were made for.
            float x0 = rect.x + (std::round(g.pen.x) + e->left) / scale;
            float y1 = top + (std::round(g.pen.y) + e->top) / scale;
            float x1 = x0 + e->width / scale, y0 = y1 - e->height / scale;
            auto v = [&](float x, float y, float u, float w) {
                return UIVertex{{x, y}, {u, w}, c, UIVertexKind::Glyph};
            };
            mesh.AddQuad(v(x0, y0, e->uv.x, e->uv.y), v(x0, y1, e->uv.x, e->uv.w),
                         v(x1, y1, e->uv.z, e->uv.w), v(x1, y0, e->uv.z, e->uv.y));
        }
        // An unchanged generation means the entries used above all still hold.
        if (atlas.Generation() == generation) break;
    }
    // Read after the loop, since fetching glyphs can itself advance the generation.
    builtAtlas_ = atlas.Generation();
}

}  // namespace engine
