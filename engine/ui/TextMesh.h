#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Mesh;

/// Text in the 3D scene: laid out like a canvas label, drawn by the render pipeline as a flat mesh in
/// the object's x-y plane (readable from the front, looking along +z), with the glyph atlas as texture.
class TextMesh : public Renderer {
public:
    enum class Alignment { Left, Center, Right };

    TextMesh();
    ~TextMesh() override;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& t);
    void SetFont(Font* f);
    const Font* GetFont() const;
    /// Pixel size the glyphs are rasterised at (sharpness, not size in the world).
    int FontSize() const { return fontSize; }
    void SetFontSize(int size);
    /// World size of one em is characterSize * fontSize / 10 units.
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float size);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s);
    /// Which point of the text block sits at the object's origin.
    TextAnchor Anchor() const { return anchor; }
    void SetAnchor(TextAnchor a);
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment a);
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c);

    /// Layout of the last build (pixels at fontSize).
    const TextLayout& Layout();
    /// The mesh, rebuilt first when stale.
    Mesh* RenderMesh() override;
    void PrepareForRender(const class Camera*) override { RenderMesh(); }
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        Renderer::Describe(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("characterSize", characterSize);
        v("lineSpacing", lineSpacing);
        v("anchor", anchor);
        v("alignment", alignment);
        v("color", color);
        if (v.IsReading()) dirty_ = true;
    }

private:
    void Rebuild();

    std::string text;
    Ref<Font> font;
    int fontSize = 32;
    float characterSize = 0.1f;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Alignment alignment = Alignment::Center;
    Color color = Color::White();

    std::shared_ptr<Mesh> mesh_;
    TextLayout layout_;
    uint32_t builtAtlas_ = 0;
    uint32_t builtEngine_ = 0;
    bool dirty_ = true;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::TextMesh::Alignment, {{"Left", engine::TextMesh::Alignment::Left},
                                               {"Center", engine::TextMesh::Alignment::Center},
                                               {"Right", engine::TextMesh::Alignment::Right}});
