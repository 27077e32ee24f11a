/*
 * Turns text into positioned glyphs, one paragraph at a time. Each paragraph is split into runs,
 * shaped whole and measured per character, then cut into lines from those advances without shaping
 * again. All paragraphs append to one TextLayout, so baselines continue down the block. Alignment
 * comes last, because without a box width it needs the widest line. Indices in runs, clusters and
 * lines count from the start of the whole text, while the per-character arrays count from the
 * paragraph's start.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/TextEngine.h"

namespace engine {

namespace {

// Four-letter script tags with the first letter in the top byte: 'Zyyy' is 0x5A797979. They are
// compared with what ScriptOf returns, so both must use the same packing.
constexpr uint32_t kCommon = ('Z' << 24) | ('y' << 16) | ('y' << 8) | 'y';
constexpr uint32_t kInherited = ('Z' << 24) | ('i' << 16) | ('n' << 8) | 'h';
constexpr uint32_t kUnknown = ('Z' << 24) | ('z' << 16) | ('z' << 8) | 'z';

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

/// Characters that must not begin a line (closing marks of CJK text and Latin punctuation).
bool NoLineStart(char32_t c) {
    static constexpr char32_t kClosers[] = {U'!',   U'?',   U',',   U'.',   U')',   U':',
                                            U';',   0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF09,
                                            0x300D, 0x300F, 0xFF01, 0xFF1F, 0x30FC};
    return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

struct Run {
    int start = 0, end = 0;  // characters of the whole text
    int face = -1;
    uint32_t script = 0;
    uint8_t level = 0;
    std::vector<ShapedGlyph> glyphs;
};

struct Piece {
    const Run* run;
    uint8_t level;
};

// Keeps references to the text, settings and output, which must outlive it. Itemize, Measure and
// BreakLines have to run in this order, since each reads what the one before filled in.
class ParagraphLayout {
public:
    ParagraphLayout(TextServer& server, const std::u32string& text, const TextSettings& s, float lineHeight,
                    float ascender, float descender, TextLayout& out)
        : server_(server),
          text_(text),
          s_(s),
          lineHeight_(lineHeight),
          ascender_(ascender),
          descender_(descender),
          out_(out) {}

    void Run(int p0, int p1) {
        p0_ = p0;
        p1_ = p1;
        // An empty paragraph, such as the one between two line feeds, still emits a line of width
        // 0, so it takes up height.
        if (p0 == p1) {
            EmitLine(p0, p1);
            return;
        }
        Itemize();
        Measure();
        BreakLines();
    }

private:
    void Itemize() {
        int n = p1_ - p0_;
        std::u32string paragraph = text_.substr(p0_, n);
        server_.EmbeddingLevels(paragraph, -1, levels_);
        std::vector<uint32_t> scripts(n);
        // 0 stands for "no real script yet" and is replaced below. In "12 abc" the digits and the
        // space before 'a' start as 0 and end up with the script of 'a'.
        uint32_t last = 0;
        for (int i = 0; i < n; ++i) {
            uint32_t sc = server_.ScriptOf(paragraph[i]);
            bool neutral = sc == kCommon || sc == kInherited || sc == kUnknown;
            scripts[i] = neutral ? last : sc;
            if (!neutral) last = sc;
        }
        // Neutral characters before the first real script take the first one after them.
        uint32_t first = kCommon;
        for (uint32_t sc : scripts)
            if (sc != 0) {
                first = sc;
                break;
            }
        for (auto& sc : scripts)
            if (sc == 0) sc = first;
        std::vector<int> faces(n);
        for (int i = 0; i < n; ++i) {
            char32_t c = paragraph[i];
            uint32_t raw = server_.ScriptOf(c);
            bool neutral = raw == kCommon || raw == kInherited || raw == kUnknown;
            // Spaces, digits and marks stay in the face of what precedes them when it can draw them.
            faces[i] = neutral && i > 0 && s_.font->Covers(faces[i - 1], c) ? faces[i - 1]
                                                                            : s_.font->FaceFor(c, scripts[i]);
        }
        runs_.clear();
        for (int i = 0; i < n; ++i) {
            bool same = !runs_.empty() && runs_.back().face == faces[i] &&
                        runs_.back().script == scripts[i] && runs_.back().level == levels_[i];
            if (same) {
                runs_.back().end = p0_ + i + 1;
                continue;
            }
            // The method Run hides the type's name inside this class, hence the struct keyword.
            struct Run r;
            r.start = p0_ + i;
            r.end = p0_ + i + 1;
            r.face = faces[i];
            r.script = scripts[i];
            r.level = levels_[i];
            runs_.push_back(std::move(r));
        }
        // Shape gets the whole text plus a range, and Measure and EmitLine read the clusters as
        // indices into that whole text. An odd level means right to left.
        for (auto& r : runs_)
            server_.Shape(r.face, s_.pixelSize, text_, r.start, r.end - r.start, r.level & 1, r.script,
                          r.glyphs);
    }

    void Measure() {
        int n = p1_ - p0_;
        advance_.assign(n, 0);
        clusterStart_.assign(n, false);
        for (const auto& r : runs_)
            for (const ShapedGlyph& g : r.glyphs) {
                int i = static_cast<int>(g.cluster) - p0_;
                if (i < 0 || i >= n) continue;
                // Glyphs that share a cluster add up on one character. If a single glyph stands
                // for 'f' and 'i' with its cluster at 'f', then 'f' carries the whole advance,
                // while 'i' has 0 and CanBreakBefore refuses to split them.
                advance_[i] += g.advance;
                clusterStart_[i] = true;
            }
    }

    bool CanBreakBefore(int i) const {
        int k = i - p0_;
        if (k <= 0 || !clusterStart_[k]) return false;
        char32_t prev = text_[i - 1], c = text_[i];
        // Spaces stay with the word before them, and the break comes before the next word. Both
        // space tests must precede the CJK one, whose range includes the space 0x3000.
        if (IsSpace(c)) return false;
        if (IsSpace(prev)) return true;
        return (IsCjk(prev) || IsCjk(c)) && !NoLineStart(c);
    }

    int ClusterStartAtOrBefore(int i, int floor) const {
        while (i > floor && !clusterStart_[i - p0_]) --i;
        return i;
    }

    void BreakLines() {
        bool wrap = s_.wrapWidth > 0;
        int lineStart = p0_;
        int lastBreak = -1;
        float width = 0;
        for (int i = p0_; i < p1_; ++i) {
            if (i > lineStart && CanBreakBefore(i)) lastBreak = i;
            float a = advance_[i - p0_];
            // Spaces never overflow a line; they hang past its edge. With wrapWidth 50 and 10 per
            // character, "abc defg" overflows at 'e' (50 + 10). The last break is before 'd', so
            // "abc " is emitted and the new line starts with the 10 of 'd'.
            if (wrap && !IsSpace(text_[i]) && width + a > s_.wrapWidth && i > lineStart) {
                int brk = lastBreak > lineStart ? lastBreak : ClusterStartAtOrBefore(i, lineStart);
                // The new line must begin after the old one, or the same characters would be
                // emitted again.
                if (brk <= lineStart) brk = i;
                EmitLine(lineStart, brk);
                lineStart = brk;
                lastBreak = -1;
                width = 0;
                for (int k = brk; k < i; ++k) width += advance_[k - p0_];
            }
            width += a;
        }
        EmitLine(lineStart, p1_);
    }

    void EmitLine(int l0, int l1) {
        int visibleEnd = l1;
        while (visibleEnd > l0 && IsSpace(text_[visibleEnd - 1])) --visibleEnd;
        std::vector<Piece> pieces;
        for (const auto& r : runs_)
            if (r.start < visibleEnd && r.end > l0) pieces.push_back({&r, r.level});
        Reorder(pieces);

        TextLine line;
        line.start = l0;
        line.end = l1;
        int index = static_cast<int>(out_.lines.size());
        // y points up from the box's top edge and the descender is negative. With ascender 12,
        // descender -4 and line height 18, the second line has its baseline at -30 and its bottom
        // at 34.
        line.baseline = -(ascender_ + index * lineHeight_);
        line.bottom = -line.baseline - descender_;
        size_t firstGlyph = out_.glyphs.size();
        float pen = 0;
        for (const Piece& p : pieces)
            for (const ShapedGlyph& g : p.run->glyphs) {
                // A run can cross a line break, so only glyphs whose cluster lies in this line's
                // visible part are taken.
                if (static_cast<int>(g.cluster) < l0 || static_cast<int>(g.cluster) >= visibleEnd) continue;
                out_.glyphs.push_back(
                    {p.run->face, g.glyph, {pen + g.offsetX, line.baseline + g.offsetY}, g.cluster, index});
                pen += g.advance;
            }
        line.width = pen;
        lineGlyphs_.push_back({firstGlyph, out_.glyphs.size()});
        out_.lines.push_back(line);
    }

    /// Visual order of a line's runs: from the highest level down to the lowest odd one, every maximal
    /// sequence of runs at that level or above is reversed.
    static void Reorder(std::vector<Piece>& pieces) {
        if (pieces.empty()) return;
        uint8_t highest = 0, lowestOdd = 255;
        for (const Piece& p : pieces) {
            highest = std::max(highest, p.level);
            if (p.level & 1) lowestOdd = std::min(lowestOdd, p.level);
        }
        // For runs A B C D at levels 0, 1, 2, 1, level 2 reverses C alone and level 1 reverses B C
        // D, giving A D C B. Without an odd level lowestOdd stays 255 and nothing moves.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            size_t i = 0;
            while (i < pieces.size()) {
                if (pieces[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < pieces.size() && pieces[j].level >= level) ++j;
                std::reverse(pieces.begin() + static_cast<long>(i), pieces.begin() + static_cast<long>(j));
                i = j;
            }
        }
    }

public:
    std::vector<std::pair<size_t, size_t>> lineGlyphs_;

private:
    TextServer& server_;
    const std::u32string& text_;
    const TextSettings& s_;
    float lineHeight_, ascender_, descender_;
    TextLayout& out_;
    int p0_ = 0, p1_ = 0;
    std::vector<uint8_t> levels_;
    std::vector<struct Run> runs_;
    std::vector<float> advance_;
    std::vector<bool> clusterStart_;
};

}  // namespace

TextLayout TextGenerator::Generate(std::u32string_view view, const TextSettings& s) {
    TextLayout out;
    TextServer* server = TextEngine::Server();
    int primary = s.font ? s.font->PrimaryFace() : -1;
    // These cases give a layout without lines. The check also guarantees Itemize a font that is
    // not null.
    if (!server || primary < 0 || view.empty()) return out;
    std::u32string text(view);
    FaceMetrics m = server->Metrics(primary, s.pixelSize);
    float lineHeight = (m.ascender - m.descender + m.lineGap) * s.lineSpacing;
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t p0 = 0;
    while (true) {
        size_t p1 = text.find(U'\n', p0);
        if (p1 == std::u32string::npos) p1 = text.size();
        ParagraphLayout paragraph(*server, text, s, lineHeight, m.ascender, m.descender, out);
        paragraph.Run(static_cast<int>(p0), static_cast<int>(p1));
        ranges.insert(ranges.end(), paragraph.lineGlyphs_.begin(), paragraph.lineGlyphs_.end());
        if (p1 >= text.size()) break;
        // After a final line feed p0 equals the text's size, so one more empty paragraph follows:
        // "a\n" makes two lines.
        p0 = p1 + 1;
    }
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = out.lines.empty() ? 0 : out.lines.back().bottom;
    float box = s.boxWidth > 0 ? s.boxWidth : out.width;
    float k = s.horizontalAlign == 1 ? 0.5f : (s.horizontalAlign == 2 ? 1.0f : 0.0f);
    for (size_t li = 0; li < out.lines.size(); ++li) {
        // In a box of 100, a centred line of 60 moves by 20. ranges has one entry per line, in the
        // order of out.lines.
        float shift = (box - out.lines[li].width) * k;
        for (size_t g = ranges[li].first; g < ranges[li].second; ++g) out.glyphs[g].pen.x += shift;
    }
    return out;
}

std::u32string TextGenerator::FromUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);  // a stray or truncated byte
            ++i;
            continue;
        }
        // The mask strips the length bits. For the bytes 0xC3 0xA9 it leaves 3, and the loop makes
        // (3 << 6) | 0x29 = 0xE9.
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character that begins inside
        // it is still decoded.
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace engine
