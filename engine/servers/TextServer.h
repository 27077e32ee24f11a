#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Vertical metrics of a face at a pixel size (pixels; descender is negative).
struct FaceMetrics {
    float ascender = 0;
    float descender = 0;
    float lineGap = 0;
};

/// One glyph of a shaped run, in visual order. `cluster` is the index (in the whole text) of the first
/// character the glyph belongs to; advances and offsets are pixels.
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// A glyph's coverage bitmap (one byte per pixel, top row first) and where it sits relative to the pen:
/// `left` pixels right of it, `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

/// Fonts, shaping and bidirectional analysis: the UI's text layout talks to the text libraries only
/// through this. Faces are loaded once and live as long as the server.
class TextServer {
public:
    virtual ~TextServer() = default;

    /// Loads face `index` of a font file; returns its id, or -1 (logged) when it cannot be read.
    virtual int LoadFace(const std::string& path, int index) = 0;
    /// Whether the face has a glyph for the character.
    virtual bool HasGlyph(int face, char32_t character) const = 0;
    virtual FaceMetrics Metrics(int face, float pixelSize) const = 0;
    /// The character's script as an ISO 15924 tag packed big-endian ('Latn', 'Arab'; 'Zyyy' for
    /// characters shared by all scripts, 'Zinh' for marks that take their base's script).
    virtual uint32_t ScriptOf(char32_t character) const = 0;
    /// Embedding level of every character of one paragraph (even = left to right, odd = right to left).
    /// `rtlBase` < 0 takes the paragraph's direction from its first strong character. Returns the
    /// paragraph's own level.
    virtual int EmbeddingLevels(const std::u32string& paragraph, int rtlBase,
                                std::vector<uint8_t>& levels) const = 0;
    /// Shapes text[start, start + count) with one face in one direction and script; the rest of the text
    /// is context (so joining across the run's ends is right). Appends glyphs in visual order.
    virtual void Shape(int face, float pixelSize, const std::u32string& text, int start, int count,
                       bool rightToLeft, uint32_t script, std::vector<ShapedGlyph>& out) = 0;
    /// Renders one glyph's coverage at an integer pixel size; false when the glyph has no outline.
    virtual bool Rasterize(int face, uint32_t glyph, int pixelSize, GlyphBitmap& out) = 0;
};

}  // namespace engine
