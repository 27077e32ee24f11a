#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

/// A text label on a canvas: shaped, wrapped and aligned inside its rectangle, rasterised at the
/// canvas's pixel scale so it stays sharp on every screen.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    const std::string& GetText() const { return text; }
    void SetText(const std::string& t);
    /// The font in use (the default font when none is set).
    const Font* GetFont() const;
    void SetFont(Font* f);
    /// Em size in canvas units.
    int FontSize() const { return fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    /// Truncate drops the lines that do not fit the rectangle's height entirely.
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s);

    /// Width the text needs on one line per paragraph, canvas units.
    float PreferredWidth();
    /// Height the text needs when wrapped to the rectangle's width, canvas units.
    float PreferredHeight();
    /// The layout of the last mesh build (pixels at the canvas's scale).
    const TextLayout& Layout();

    template <class V>
    void Describe(V& v) {
        Graphic::Describe(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("horizontalOverflow", horizontalOverflow);
        v("verticalOverflow", verticalOverflow);
        v("lineSpacing", lineSpacing);
    }

protected:
    void OnPopulateMesh(UIMesh& mesh, const engine::Rect& rect) override;
    bool MeshOutOfDate() const override;

private:
    float CanvasScale() const;
    TextSettings Settings(float scale, float width, bool wrap) const;

    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;

    TextLayout layout_;
    float builtScale_ = 0;
    uint32_t builtAtlas_ = 0;
    uint32_t builtEngine_ = 0;
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::Text::HorizontalWrapMode,
                 {{"Wrap", engine::Text::HorizontalWrapMode::Wrap},
                  {"Overflow", engine::Text::HorizontalWrapMode::Overflow}});
SPLAT_ENUM_NAMES(engine::Text::VerticalWrapMode, {{"Truncate", engine::Text::VerticalWrapMode::Truncate},
                                                  {"Overflow", engine::Text::VerticalWrapMode::Overflow}});
