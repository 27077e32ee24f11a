// A font asset opens its faces when it is loaded: a broken face refuses the font with FreeType's
// reason; a system face a machine lacks only warns, as the chain falls back to its other faces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextEngine.h"
#include "tests/support/ScopedContentFolder.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Font;
using engine::LogLevel;

// The tests need this face to be installed on the machine. The case asking for index 7 needs it
// too, so that the refusal comes from the index and not from a failure to open the file.
const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontLoadTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one text server.
    static void SetUpTestSuite() {
        engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test loads the font.
    void SetUp() override { std::ofstream(folder_.Path() / "Broken.ttf") << "not a font at all"; }
    // Takes the inside of the JSON array, one or more face objects separated by commas, and
    // returns the name so that the call can stand as the argument of Font::Load. Writing the same
    // name again replaces the earlier content.
    std::string Write(const std::string& name, const std::string& faces) {
        std::ofstream(folder_.Path() / name) << R"({"faces": [)" + faces + "]}";
        return name;
    }

    // Must stay above content_, which is built from its path; members are also destroyed in
    // reverse, so the content folder is let go before the directory.
    test::TempDirectory folder_;
    test::ScopedContentFolder content_{folder_.Path()};
};

TEST_F(FontLoadTest, EveryFaceIsOpenedWhenTheFontLoads) {
    const std::string system = std::string(R"({"path": ")") + kSystemFace + R"("})";
    struct Case {
        const char* what;
        std::string faces;
        bool loads;
        LogLevel level;
        std::string logged;  // part of a line of that level
    };
    const std::vector<Case> cases = {
        {"a broken face in the content", R"({"path": "Broken.ttf"})", false, LogLevel::Error,
         "Broken.ttf, face 0: unknown file format (FreeType error 2); supported: the faces FreeType reads"},
        {"a broken face behind a good one", system + R"(, {"path": "Broken.ttf"})", false, LogLevel::Error,
         "the face \"Broken.ttf\" (index 0) cannot be loaded; refused"},
        {"a face the file does not have", std::string(R"({"path": ")") + kSystemFace + R"(", "index": 7})",
         false, LogLevel::Error, "DejaVuSans.ttf, face 7: invalid argument (FreeType error 6)"},
        {"a content face that is missing", R"({"path": "Nowhere.ttf"})", false, LogLevel::Error,
         "Nowhere.ttf, face 0: cannot open resource (FreeType error 1)"},
        {"a system face this machine lacks", system + R"(, {"path": "/usr/share/fonts/none/Missing.ttf"})",
         true, LogLevel::Warning, "the system face \"/usr/share/fonts/none/Missing.ttf\" is not installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps a line logged by an earlier one from satisfying this
        // one's check.
        engine::LogCapture log;
        auto font = Font::Load(Write("F.font.json", c.faces));
        EXPECT_EQ(font != nullptr, c.loads);
        EXPECT_TRUE(log.Contains(c.level, c.logged)) << ::testing::PrintToString(log.Messages(c.level));
    }
}

TEST_F(FontLoadTest, AFontOfGoodFacesLoadsQuietly) {
    engine::LogCapture log;
    auto font = Font::Load(Write("Good.font.json", std::string(R"({"path": ")") + kSystemFace + R"("})"));
    ASSERT_NE(font, nullptr);
    EXPECT_GE(font->PrimaryFace(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

TEST_F(FontLoadTest, ACharacterNoFaceHasIsWarnedAboutOnceAndCounted) {
    auto font = Font::Load(Write("Latin.font.json", std::string(R"({"path": ")") + kSystemFace + R"("})"));
    ASSERT_NE(font, nullptr);
    engine::TextServer& server = *engine::TextEngine::Server();
    // The count belongs to the text engine and not to the font, so only its growth during this
    // test is compared.
    const int before = engine::TextEngine::UncoveredCharacters();
    engine::LogCapture log;
    // U+65E5 is asked for three times and U+672C once. FaceFor answers with the primary face even
    // for these, so the caller gets a usable index whether or not the character is covered.
    for (char32_t c : std::u32string(U"A\u65E5\u65E5\u672C\u200DB\u65E5"))
        EXPECT_EQ(font->FaceFor(c, server.ScriptOf(c)), font->PrimaryFace());
    EXPECT_EQ(font->UncoveredCount(),
              2u);  // the two ideographs; the letters are there, the joiner draws nothing
    EXPECT_EQ(engine::TextEngine::UncoveredCharacters() - before, 2);
    // One warning for each distinct character: the second and third U+65E5 add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << ::testing::PrintToString(log.Messages(LogLevel::Warning));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "'Latin.font.json': no face has U+65E5; it shows as a missing-glyph box"));
}

}  // namespace
