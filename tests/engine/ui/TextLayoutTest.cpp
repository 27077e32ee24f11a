/*
 * Exercises text layout from UTF-8 input to placed glyphs, lines and UI meshes, with the FreeType
 * text server doing the work. One group of tests calls the generator directly and inspects glyph
 * faces, clusters, pen positions and line ranges; the other puts a Text component on a canvas and
 * measures the mesh it builds. A glyph's cluster is the index of its character in the UTF-32 text,
 * so comparing cluster order with pen order shows the reading direction. The server is installed
 * in each fixture's SetUp, before text is laid out. Expected widths are mostly measured from the
 * same font, not written as constants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/TextGenerator.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/ContextTest.h"

using namespace engine;

namespace {

class TextLayoutTest : public test::ContextTest {
protected:
    void SetUp() override { TextEngine::Install(std::make_unique<FreeTypeTextServer>()); }

    // A wrapWidth of 0 leaves the text unwrapped, which is how WidthOf gets the natural width of a
    // string that the wrapping tests then use as their limit.
    static TextLayout Lay(const std::string& utf8, float wrapWidth = 0) {
        TextSettings s;
        s.font = Font::Default();
        s.pixelSize = 32;
        s.wrapWidth = wrapWidth;
        return TextGenerator::Generate(TextGenerator::FromUtf8(utf8), s);
    }
    static float WidthOf(const std::string& utf8) { return Lay(utf8).width; }
    /// The characters of each line, trailing spaces dropped.
    static std::vector<std::u32string> Lines(const std::string& utf8, const TextLayout& l) {
        // Line start and end count UTF-32 characters, not bytes, so the text is decoded again
        // before it is cut. Pass the same string that produced the layout, or the ranges will not
        // match.
        std::u32string text = TextGenerator::FromUtf8(utf8);
        std::vector<std::u32string> out;
        for (const TextLine& line : l.lines) {
            std::u32string s = text.substr(line.start, line.end - line.start);
            while (!s.empty() && s.back() == U' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }
    // Both comparisons are strict, so two glyphs sharing a cluster or a position fail. An empty or
    // single-glyph list passes, which is why callers assert the count first.
    static bool ClustersRiseWithX(const std::vector<PlacedGlyph>& glyphs) {
        for (size_t i = 1; i < glyphs.size(); ++i)
            if (glyphs[i].cluster <= glyphs[i - 1].cluster || glyphs[i].pen.x <= glyphs[i - 1].pen.x)
                return false;
        return true;
    }
};

TEST_F(TextLayoutTest, LatinShapesOneGlyphPerLetterLeftToRight) {
    TextLayout l = Lay("Hello world");
    // The space between the words counts as a glyph too: 5 + 1 + 5 = 11.
    ASSERT_EQ(l.glyphs.size(), 11u);
    EXPECT_TRUE(ClustersRiseWithX(l.glyphs));
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_GT(l.width, 100);
    // The bound is one full 32-pixel em per glyph, 352 in total; proportional Latin letters
    // average less than that.
    EXPECT_LT(l.width, 32 * 11);
}

TEST_F(TextLayoutTest, EveryListedScriptFindsRealGlyphsThroughTheFallbackChain) {
    const char* samples[] = {"Splat Duel",      "Привет, мир", "Γειά σου κόσμε", "مرحبا بالعالم",
                             "שלום עולם",       "สวัสดีชาวโลก",  "你好世界",       "こんにちは世界",
                             "안녕하세요 세계", "Tiếng Việt",  "Türkçe çğış"};
    for (const char* sample : samples) {
        TextLayout l = Lay(sample);
        ASSERT_FALSE(l.glyphs.empty()) << sample;
        // Glyph index 0 is the font's missing-glyph box, so a nonzero index means a face in the
        // chain really covers the character.
        for (const PlacedGlyph& g : l.glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph in " << sample;
    }
}

TEST_F(TextLayoutTest, ArabicRunsRightToLeftJoinedWithItsDigitsLeftToRight) {
    // "the number 123": five letters, a space, three digits.
    std::string text = "العدد 123";
    TextLayout l = Lay(text);
    std::vector<PlacedGlyph> letters, digits;
    for (const PlacedGlyph& g : l.glyphs) {
        // Clusters 0 to 4 are the letters, 5 is the space and belongs to neither list, and 6 to 8
        // are the digits.
        if (g.cluster <= 4) letters.push_back(g);
        if (g.cluster >= 6) digits.push_back(g);
    }
    ASSERT_EQ(letters.size(), 5u);
    ASSERT_EQ(digits.size(), 3u);
    // The paragraph reads right to left: the number sits left of the word, its digits still read 1-2-3.
    EXPECT_TRUE(ClustersRiseWithX(digits));
    EXPECT_LT(digits.back().pen.x, letters.front().pen.x);
    // Sorting by x makes the next check independent of the order in which glyphs are stored: from
    // left to right the clusters must fall 4, 3, 2, 1, 0.
    std::sort(letters.begin(), letters.end(), [](auto& a, auto& b) { return a.pen.x < b.pen.x; });
    for (size_t i = 1; i < letters.size(); ++i) EXPECT_LT(letters[i].cluster, letters[i - 1].cluster);
    // Letters take the Arabic face and their joined forms: ein in the middle of the word is not the
    // ein that stands alone.
    int latinFace = Lay("a").glyphs[0].face;
    EXPECT_NE(letters[0].face, latinFace);
    uint32_t medialEin = 0;
    for (const PlacedGlyph& g : letters)
        if (g.cluster == 2) medialEin = g.glyph;
    EXPECT_NE(medialEin, Lay("ع").glyphs.at(0).glyph);
}

TEST_F(TextLayoutTest, HebrewInsideALatinSentenceIsReversedInPlace) {
    std::string text = "Hi שלום you";
    TextLayout l = Lay(text);
    ASSERT_EQ(l.glyphs.size(), 11u);
    std::vector<PlacedGlyph> hebrew;
    // Characters 0 to 2 are "Hi" and a space, 3 to 6 the Hebrew word, 7 a space and 8 to 10 "you".
    // The Hebrew glyphs are expected in the list from left to right, hence with clusters 6, 5, 4,
    // 3.
    for (const PlacedGlyph& g : l.glyphs)
        if (g.cluster >= 3 && g.cluster <= 6) hebrew.push_back(g);
    ASSERT_EQ(hebrew.size(), 4u);
    for (size_t i = 1; i < hebrew.size(); ++i) {
        EXPECT_GT(hebrew[i].pen.x, hebrew[i - 1].pen.x);
        EXPECT_LT(hebrew[i].cluster, hebrew[i - 1].cluster);
    }
    EXPECT_EQ(l.glyphs.front().cluster, 0u);  // "Hi" still first
    EXPECT_EQ(l.glyphs.back().cluster, 10u);  // "you" still last
}

TEST_F(TextLayoutTest, CjkAndKoreanUseTheCjkFaceOneGlyphPerCharacter) {
    TextLayout cjk = Lay("日本語のテキスト");
    ASSERT_EQ(cjk.glyphs.size(), 8u);
    EXPECT_TRUE(ClustersRiseWithX(cjk.glyphs));
    TextLayout korean = Lay("한국어");
    ASSERT_EQ(korean.glyphs.size(), 3u);
    EXPECT_EQ(korean.glyphs[0].face, cjk.glyphs[0].face);
    EXPECT_NE(cjk.glyphs[0].face, Lay("a").glyphs[0].face);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesToFitTheWidth) {
    std::string text = "one two three four";
    // One pixel less than the first three words need, so "three" has to move to the second line.
    float width = WidthOf("one two three") - 1;
    TextLayout l = Lay(text, width);
    EXPECT_EQ(Lines(text, l), (std::vector<std::u32string>{U"one two", U"three four"}));
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, width);
    // Y grows upward from the top of the text, so baselines are negative and each further line
    // lies lower.
    EXPECT_LT(l.lines[0].baseline, 0);
    EXPECT_LT(l.lines[1].baseline, l.lines[0].baseline);
    // A line feed always breaks; an empty paragraph still takes a line.
    EXPECT_EQ(Lines("a\n\nb", Lay("a\n\nb")), (std::vector<std::u32string>{U"a", U"", U"b"}));
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineBreaksBetweenLetters) {
    std::string text = "abcdefghij";
    // The half pixel of slack lets exactly five letters fit despite rounding, while a sixth still
    // does not.
    TextLayout l = Lay(text, WidthOf("abcde") + 0.5f);
    EXPECT_EQ(Lines(text, l), (std::vector<std::u32string>{U"abcde", U"fghij"}));
}

TEST_F(TextLayoutTest, CjkBreaksBetweenCharactersButNotBeforeClosingMarks) {
    std::string text = "日本語日本語";
    float three = WidthOf("日本語");
    EXPECT_EQ(Lines(text, Lay(text, three + 1)), (std::vector<std::u32string>{U"日本語", U"日本語"}));
    // The full stop may not start a line, so the character before it moves down with it.
    std::string withStop = "日本語。";
    EXPECT_EQ(Lines(withStop, Lay(withStop, three + 1)), (std::vector<std::u32string>{U"日本", U"語。"}));
}

TEST_F(TextLayoutTest, BrokenUtf8BecomesReplacementCharacters) {
    // A two-byte lead with nothing after it yields one U+FFFD. In the next check the three bytes
    // contribute 0x2000, 0x80 and 0x2C, giving 0x20AC.
    EXPECT_EQ(TextGenerator::FromUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(TextGenerator::FromUtf8("\xE2\x82\xAC!"), (std::u32string{0x20AC, U'!'}));
}

class TextLabel : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        TextEngine::Install(std::make_unique<FreeTypeTextServer>());
    }

    // The box has its lower-left corner at (50, 50) of a new canvas, and its anchors coincide, so
    // its size delta is its size.
    Text& MakeLabel(const std::string& s, float w, float h) {
        Canvas& canvas = MakeCanvas();
        RectTransform& r = MakeBox("label", *canvas.Rect(), 50, 50, w, h);
        auto* t = r.GetSceneObject().AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return *t;
    }
};

TEST_F(TextLabel, AlignmentPlacesTheInkInsideTheRectangle) {
    Text& t = MakeLabel("Play", 300, 100);
    Rect r = t.Rect()->GetRect();
    t.SetAlignment(TextAnchor::UpperLeft);
    Rect upperLeft = test::MeshBounds(t.Mesh());
    EXPECT_NEAR(upperLeft.x, r.x, 3);
    // The top edge is y + height, because y grows upward; the 8 units leave room between the
    // line's top and its tallest letter.
    EXPECT_GT(upperLeft.y + upperLeft.height, r.y + r.height - 8);
    t.SetAlignment(TextAnchor::MiddleCenter);
    Rect centre = test::MeshBounds(t.Mesh());
    EXPECT_NEAR(centre.x + centre.width / 2, r.x + r.width / 2, 2);
    // The tolerance is wider than the horizontal one because the ink of "Play" need not be centred
    // within its line height.
    EXPECT_NEAR(centre.y + centre.height / 2, r.y + r.height / 2, 6);
    t.SetAlignment(TextAnchor::LowerRight);
    Rect lowerRight = test::MeshBounds(t.Mesh());
    EXPECT_NEAR(lowerRight.x + lowerRight.width, r.x + r.width, 3);
    EXPECT_LT(lowerRight.y, r.y + 8);
    EXPECT_EQ(t.Mesh().QuadCount(), 4);
}

TEST_F(TextLabel, MeasuresForLayoutAndTruncatesLinesThatDoNotFit) {
    Text& t = MakeLabel("alpha beta gamma delta", 80, 1000);
    float oneLine = t.PreferredWidth();
    EXPECT_GT(oneLine, 80);
    float tall = t.PreferredHeight();
    EXPECT_GE(t.Layout().lines.size(), 3u);
    // One and a half average line heights: if four lines took 96 units, the box would be 36 high,
    // enough for one line of 24 but not for two. The width stays 80 so the wrapping does not
    // change.
    t.Rect()->SetSizeDelta({80, tall / t.Layout().lines.size() * 1.5f});  // room for one line only
    t.Mesh();
    int shown = 0;
    // Line numbers start at 0, so the highest one plus 1 is the number of lines holding glyphs.
    for (const PlacedGlyph& g : t.Layout().glyphs) shown = std::max(shown, g.line + 1);
    EXPECT_GT(shown, 1);  // the layout keeps every line ...
    Rect ink = test::MeshBounds(t.Mesh());
    EXPECT_GE(ink.y, t.Rect()->GetRect().y - 1);  // ... but only the first is drawn
    t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    // With overflow allowed, the lines below the first are drawn as well and the ink passes the
    // bottom edge.
    EXPECT_LT(test::MeshBounds(t.Mesh()).y, t.Rect()->GetRect().y);
}

TEST_F(TextLabel, GlyphsRenderAtTheCanvasPixelScale) {
    Screen::SetSize(800, 600);
    Text& t = MakeLabel("Hi", 300, 100);
    Rect small = test::MeshBounds(t.Mesh());
    // Taken before the scaler is added, since the later layout is measured at twice the scale.
    float smallAdvance = t.Layout().width;
    auto* scaler = t.GetCanvas()->GetSceneObject().AddComponent<CanvasScaler>();
    scaler->SetConstantScaleFactor(2);
    Rect big = test::MeshBounds(t.Mesh());
    // The same size in canvas units, drawn from glyphs rasterised twice as large.
    EXPECT_NEAR(big.width, small.width, 1.5f);
    // The layout is measured in pixels and doubles with the scale, whereas the mesh above stays in
    // canvas units.
    EXPECT_NEAR(t.Layout().width, 2 * smallAdvance, 2);
}

}  // namespace
