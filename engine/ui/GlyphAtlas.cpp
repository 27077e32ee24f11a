/*
 * Rasterises glyphs on demand into one square texture and remembers where each one went. Get
 * answers from the map or has Pack find room on shelves stacked up the texture, and a full atlas
 * is cleared and filled anew. A clear raises the generation, and entry pointers and UVs handed out
 * before it are then stale.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/TextEngine.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
}

GlyphAtlas::GlyphAtlas(int size) : size_(size) {
    Clear(size);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear(int newSize) {
    if (newSize > 0) size_ = newSize;
    // The texture holds the only copy of the pixels: glyphs are written into it in place.
    const Color32 empty(255, 255, 255, 0);
    if (texture_ && texture_->Width() == size_) {
        std::span<Color32> pixels = texture_->PixelsForWriting();
        std::fill(pixels.begin(), pixels.end(), empty);
    } else {
        texture_ = std::make_unique<Texture2D>(size_, size_, empty);
        texture_->SetWrapMode(TextureWrap::Clamp);
    }
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Glyphs go left to right on a shelf as tall as its tallest one, with a gap to the left and below.
// Two glyphs 10 wide and 12 high land at (1, 1) and (12, 1); the next shelf starts at 13.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding > size_ || h + kPadding > size_) return false;
    if (shelfX_ + w + kPadding > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > size_) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Get(int face, uint32_t glyph, int pixelSize) {
    uint64_t key = Key(face, glyph, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    TextServer* server = TextEngine::Server();
    if (!server) return nullptr;
    GlyphBitmap bitmap;
    Entry e;
    if (server->Rasterize(face, glyph, pixelSize, bitmap)) {
        int x = 0, y = 0;
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            Clear();
            if (!Pack(bitmap.width, bitmap.height, x, y)) return nullptr;
        }
        // Bitmaps come top row first; the texture's rows count from the bottom.
        std::span<Color32> pixels = texture_->PixelsForWriting(x, y, bitmap.width, bitmap.height);
        for (int row = 0; row < bitmap.height; ++row) {
            // The span is indexed by whole-atlas coordinates, and only alpha is written because
            // Clear left the colour white. In a bitmap 10 high, row 0 goes to y + 9.
            int ty = y + (bitmap.height - 1 - row);
            for (int col = 0; col < bitmap.width; ++col)
                pixels[static_cast<size_t>(ty) * size_ + x + col].a =
                    bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
        }
        float s = static_cast<float>(size_);
        e = {{x / s, y / s, (x + bitmap.width) / s, (y + bitmap.height) / s},
             bitmap.width,
             bitmap.height,
             bitmap.left,
             bitmap.top};
    }
    // A failed rasterise stores the empty entry too, so the server is not asked again until a
    // clear.
    return &entries_.emplace(key, e).first->second;
}

Texture2D& GlyphAtlas::Texture() {
    texture_->GpuTexture();  // sends the whole atlas after a clear, else only where glyphs were added
    return *texture_;
}

}  // namespace engine
