#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/servers/TextServer.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

/// Text server over FreeType (outlines, rasterising), HarfBuzz (shaping with its own OpenType tables,
/// so advances do not depend on the rasterising size) and FriBiDi (embedding levels).
class FreeTypeTextServer : public TextServer {
public:
    FreeTypeTextServer();
    ~FreeTypeTextServer() override;
    FreeTypeTextServer(const FreeTypeTextServer&) = delete;
    FreeTypeTextServer& operator=(const FreeTypeTextServer&) = delete;

    int LoadFace(const std::string& path, int index) override;
    bool HasGlyph(int face, char32_t character) const override;
    FaceMetrics Metrics(int face, float pixelSize) const override;
    uint32_t ScriptOf(char32_t character) const override;
    int EmbeddingLevels(const std::u32string& paragraph, int rtlBase,
                        std::vector<uint8_t>& levels) const override;
    void Shape(int face, float pixelSize, const std::u32string& text, int start, int count, bool rightToLeft,
               uint32_t script, std::vector<ShapedGlyph>& out) override;
    bool Rasterize(int face, uint32_t glyph, int pixelSize, GlyphBitmap& out) override;

private:
    struct Face {
        FT_FaceRec_* ft = nullptr;
        hb_font_t* hb = nullptr;
        int pixelSize = 0;  // size FreeType is set to
    };
    bool Valid(int face) const { return face >= 0 && face < static_cast<int>(faces_.size()); }

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    std::map<std::pair<std::string, int>, int> loaded_;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace engine
