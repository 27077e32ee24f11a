#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Font;

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How one block of text is laid out (all lengths in pixels).
struct TextSettings {
    const Font* font = nullptr;
    /// Em size of the glyphs.
    float pixelSize = 16;
    /// Lines break to fit this width; 0 or less: only at line feeds.
    float wrapWidth = 0;
    /// Lines are aligned inside this width (0: inside the widest line).
    float boxWidth = 0;
    /// Multiplier on the font's line height.
    float lineSpacing = 1;
    /// 0 left, 1 centre, 2 right.
    int horizontalAlign = 0;
};

/// One glyph placed on a line: its pen position (x to the right from the box's left edge, y the baseline,
/// upward from the box's top edge, so negative) and the character it came from.
struct PlacedGlyph {
    int face = -1;
    uint32_t glyph = 0;
    Vector2 pen;
    uint32_t cluster = 0;
    int line = 0;
};

struct TextLine {
    /// Characters [start, end) of the text, trailing spaces included.
    int start = 0;
    int end = 0;
    /// Width of the visible glyphs (trailing spaces hang outside).
    float width = 0;
    float baseline = 0;
    /// Distance from the box's top edge to the line's bottom (baseline minus descender).
    float bottom = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// Widest line and total height of all lines.
    float width = 0;
    float height = 0;
};

/// Lays text out: splits it into paragraphs at line feeds, finds each character's embedding level,
/// splits runs by level, script and font face, shapes them, breaks lines at spaces (between any two
/// CJK characters, and inside a word only when it alone is wider than the line), and puts each line's
/// runs in visual order.
class TextGenerator {
public:
    static TextLayout Generate(std::u32string_view text, const TextSettings& settings);
    static std::u32string FromUtf8(std::string_view utf8);
};

}  // namespace engine

SPLAT_ENUM_NAMES(engine::TextAnchor, {{"UpperLeft", engine::TextAnchor::UpperLeft},
                                      {"UpperCenter", engine::TextAnchor::UpperCenter},
                                      {"UpperRight", engine::TextAnchor::UpperRight},
                                      {"MiddleLeft", engine::TextAnchor::MiddleLeft},
                                      {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                                      {"MiddleRight", engine::TextAnchor::MiddleRight},
                                      {"LowerLeft", engine::TextAnchor::LowerLeft},
                                      {"LowerCenter", engine::TextAnchor::LowerCenter},
                                      {"LowerRight", engine::TextAnchor::LowerRight}});
