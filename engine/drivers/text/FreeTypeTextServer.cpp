/*
 * Loads fonts, splits paragraphs into text directions, shapes text into positioned glyphs and
 * renders glyphs to coverage bitmaps. LoadFace opens each font twice, once in FreeType for metrics
 * and pixels and once in HarfBuzz for shaping, and returns an index that the other methods take.
 * ScriptOf supplies script values that Shape accepts, and the glyph numbers from Shape are what
 * Rasterize expects. Shaping shares one buffer and changes the font's scale, and Rasterize changes
 * the face's size, so calls on one server must not overlap.
 */
#include "engine/drivers/text/FreeTypeTextServer.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// FreeType's own words for its error codes (this build of the library leaves them out of FT_Error_String).
struct FreeTypeError {
    int code;
    const char* text;
};
#undef FTERRORS_H_
// These macros turn FreeType's list of errors into table rows when its header is included again
// below; undefining the include guard is what lets it be read a second time. The closing row has a
// null text, which FreeTypeReason skips.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST \
    { 0, nullptr }        \
    }
const FreeTypeError kFreeTypeErrors[] =
#include FT_ERRORS_H
    ;

std::string FreeTypeReason(FT_Error error) {
    for (const FreeTypeError& e : kFreeTypeErrors)
        if (e.text && e.code == error)
            return std::string(e.text) + " (FreeType error " + std::to_string(error) + ")";
    return "FreeType error " + std::to_string(error);
}

}  // namespace

FreeTypeTextServer::FreeTypeTextServer() {
    if (FT_Init_FreeType(&library_) != 0) {
        // With a null library every LoadFace call fails with a logged reason, so no face index
        // becomes valid.
        library_ = nullptr;
        Log::Error("[FreeTypeTextServer] FreeType failed to start");
    }
    buffer_ = hb_buffer_create();
}

FreeTypeTextServer::~FreeTypeTextServer() {
    // Faces belong to the library, so they must be released before it is shut down.
    for (Face& f : faces_) {
        hb_font_destroy(f.hb);
        FT_Done_Face(f.ft);
    }
    hb_buffer_destroy(buffer_);
    if (library_) FT_Done_FreeType(library_);
}

// The same path and index give the same id again without reopening the file. A failure returns -1,
// which Valid rejects, and is not remembered, so a later call tries again.
int FreeTypeTextServer::LoadFace(const std::string& path, int index) {
    if (auto it = loaded_.find({path, index}); it != loaded_.end()) return it->second;
    FT_Face ft = nullptr;
    const FT_Error error =
        library_ ? FT_New_Face(library_, path.c_str(), index, &ft) : FT_Err_Invalid_Library_Handle;
    if (error != 0) {
        Log::Error("[FreeTypeTextServer] " + path + ", face " + std::to_string(index) + ": " +
                   FreeTypeReason(error) +
                   "; supported: the faces FreeType reads (TrueType, OpenType, WOFF, Type 1, ...)");
        return -1;
    }
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    hb_font_t* font = hb_font_create(hbFace);
    // The font holds its own reference to the face, and the face to the blob, so the local
    // references can be dropped here.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    faces_.push_back({ft, font, 0});
    // Ids are positions in faces_, which stay correct because faces are only ever appended.
    int id = static_cast<int>(faces_.size()) - 1;
    loaded_[{path, index}] = id;
    return id;
}

bool FreeTypeTextServer::HasGlyph(int face, char32_t character) const {
    return Valid(face) && FT_Get_Char_Index(faces_[face].ft, character) != 0;
}

// Scales from font units to pixels; the third value is the gap left between lines. With 1000 units
// per em, ascender 800, descender -200 and height 1200, size 20 gives 16, -4 and 24 - 20 = 4.
FaceMetrics FreeTypeTextServer::Metrics(int face, float pixelSize) const {
    if (!Valid(face)) return {};
    FT_Face ft = faces_[face].ft;
    float scale = ft->units_per_EM > 0 ? pixelSize / ft->units_per_EM : 0;
    float ascender = ft->ascender * scale, descender = ft->descender * scale;
    return {ascender, descender, ft->height * scale - (ascender - descender)};
}

uint32_t FreeTypeTextServer::ScriptOf(char32_t character) const {
    return static_cast<uint32_t>(hb_unicode_script(hb_unicode_funcs_get_default(), character));
}

// Fills levels with one entry per character (odd means right to left) and returns the paragraph's
// base direction, 1 for right to left. A negative rtlBase lets the text decide, 0 forces left to
// right and a positive value right to left.
int FreeTypeTextServer::EmbeddingLevels(const std::u32string& paragraph, int rtlBase,
                                        std::vector<uint8_t>& levels) const {
    auto n = static_cast<FriBidiStrIndex>(paragraph.size());
    levels.assign(paragraph.size(), 0);
    if (n == 0) return rtlBase > 0 ? 1 : 0;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> raw(paragraph.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction =
        rtlBase < 0 ? FRIBIDI_PAR_ON : (rtlBase > 0 ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR);
    // On entry direction is the request, on return the resolved direction. On failure the levels
    // stay at the zeros assigned above, which agrees with returning 0.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, raw.data()) == 0)
        return 0;
    for (size_t i = 0; i < raw.size(); ++i) levels[i] = static_cast<uint8_t>(raw[i]);
    return FRIBIDI_IS_RTL(direction) ? 1 : 0;
}

// Appends the glyphs for count characters from start to out without clearing it. Right-to-left
// runs come out in visual order, from left to right.
void FreeTypeTextServer::Shape(int face, float pixelSize, const std::u32string& text, int start, int count,
                               bool rightToLeft, uint32_t script, std::vector<ShapedGlyph>& out) {
    if (!Valid(face) || count <= 0) return;
    hb_font_t* font = faces_[face].hb;
    // HarfBuzz works in whole numbers, so positions are kept in 64ths of a pixel: size 16 sets a
    // scale of 1024, and an advance of 640 is 10 pixels. The font is shared by all sizes, so the
    // scale is set on every call.
    int scale = static_cast<int>(std::lround(pixelSize * 64));
    hb_font_set_scale(font, scale, scale);
    hb_buffer_reset(buffer_);
    // The whole text is passed along with the range so that HarfBuzz sees the neighbouring
    // characters, which matters for joined scripts such as Arabic. Cluster values are therefore
    // indices into the whole text, not into the run.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start), count);
    hb_buffer_set_direction(buffer_, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    auto s = static_cast<hb_script_t>(script);
    // Digits, punctuation and the like have no script of their own, so a run of them alone is
    // shaped as Latin.
    if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = HB_SCRIPT_LATIN;
    hb_buffer_set_script(buffer_, s);
    hb_buffer_set_language(buffer_, hb_language_get_default());
    hb_shape(font, buffer_, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, pos[i].x_advance / 64.0f, pos[i].x_offset / 64.0f,
                       pos[i].y_offset / 64.0f});
}

bool FreeTypeTextServer::Rasterize(int face, uint32_t glyph, int pixelSize, GlyphBitmap& out) {
    if (!Valid(face) || pixelSize <= 0) return false;
    Face& f = faces_[face];
    // The size last set is remembered per face, so rendering many glyphs at one size sets it only
    // once.
    if (f.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        f.pixelSize = pixelSize;
    }
    // Light hinting snaps only vertically, so the horizontal metrics stay those HarfBuzz shaped with.
    if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_Bitmap& bitmap = f.ft->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = f.ft->glyph->bitmap_left;
    out.top = f.ft->glyph->bitmap_top;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    // FreeType's rows may be padded, while out is packed. With width 5 and pitch 8, pixel (3, 2)
    // is read from byte 19 and written to 13.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    // A glyph without pixels, such as a space, also returns false, with its empty size and offsets
    // already in out.
    return out.width > 0 && out.height > 0;
}

}  // namespace engine
