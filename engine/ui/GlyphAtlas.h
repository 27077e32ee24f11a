#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Vector3.h"
#include "engine/render/Color32.h"

namespace engine {

class Texture2D;

/// Rasterised glyphs packed into one texture (white with the coverage in alpha), shared by every text.
/// Glyphs are added on first use; when the texture is full it is cleared and every text lays out again
/// (they watch Generation()).
class GlyphAtlas {
public:
    /// Where a glyph sits in the atlas and relative to the pen (pixels; `top` above the baseline).
    struct Entry {
        Vector4 uv;  // u0, v0, u1, v1
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    explicit GlyphAtlas(int size = 1024);
    ~GlyphAtlas();

    /// The glyph, rasterised and packed first if needed. An entry of size 0 for glyphs without ink
    /// (spaces); nullptr when no server is installed.
    const Entry* Get(int face, uint32_t glyph, int pixelSize);
    /// The texture, with glyphs added since the last call uploaded.
    Texture2D& Texture();
    int Size() const { return size_; }
    /// Bumped whenever the atlas is cleared.
    uint32_t Generation() const { return generation_; }
    int GlyphCount() const { return static_cast<int>(entries_.size()); }
    /// Empties the atlas (changing the size when given).
    void Clear(int newSize = 0);

private:
    bool Pack(int w, int h, int& x, int& y);
    static uint64_t Key(int face, uint32_t glyph, int pixelSize) {
        return (static_cast<uint64_t>(face & 0xFFF) << 52) |
               (static_cast<uint64_t>(pixelSize & 0xFFF) << 40) | glyph;
    }

    int size_;
    std::unique_ptr<Texture2D> texture_;  // the packed glyphs, kept on the CPU too
    std::unordered_map<uint64_t, Entry> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace engine
