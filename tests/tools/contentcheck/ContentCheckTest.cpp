/*
 * Writes small faulty content folders into a temporary directory, runs ContentChecker over them
 * and compares the reported lines with the exact expected text. Each entry of Cases passes through
 * Fresh, which makes a new engine context, and Fill, which rewrites the folder and points the
 * process-wide content root at it. Where a case asks for it, the same line must also have been
 * logged. Two further tests check the real content, using the root saved in SetUp, and shader
 * compilation through GlslCheck. TearDown puts the saved root back, so later tests do not see the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/drivers/text/FreeTypeTextServer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/TextEngine.h"
#include "game/GameTypes.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"
#include "tools/contentcheck/GlslCheck.h"

namespace fs = std::filesystem;

namespace {

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits, with '='
// for digits that have no input byte. The single byte "M" (0x4D) gives n = 0x4D0000, digits 19 and
// 16, and so "TQ==".
std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
        // be sign-extended and set bits outside its place.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// One triangle whose third index is `last`.
std::string Triangle(uint32_t last) {
    // The buffer is 9 floats (36 bytes) followed by 3 indices (12 bytes), 48 in all. The
    // byteOffset, byteLength and count values in the JSON below repeat this layout by hand and
    // must change with it. The numbers are copied in the host's byte order, while glTF expects
    // little-endian.
    std::string buffer;
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t indices[] = {0, 1, last};
    buffer.append(reinterpret_cast<const char*>(positions), sizeof positions);
    buffer.append(reinterpret_cast<const char*>(indices), sizeof indices);
    // With last = 2 the triangle is valid; a value of 3 or more points past its 3 vertices.
    return R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}],
  "buffers": [{"byteLength": 48, "uri": "data:application/octet-stream;base64,)" +
           Base64(buffer) + R"("}]})";
}

// The smallest start scene, written by Fill for each case that does not supply its own, so that a
// case reports its own fault and not a missing scene.
const char* kScene = R"({"class": "Scene", "objects": [{"name": "Empty"}]})";

struct Case {
    const char* what;
    // Maps a path below the content root to the file's text. An empty text means the file is not
    // written at all.
    std::map<std::string, std::string> files;  // besides project.json (and the start scene unless named)
    // May contain the marker @ROOT@ for the temporary folder, whose path is known only at run
    // time; WithRoot fills it in.
    std::string expected;                      // the exact line the checker prints
    bool logged = true;                        // the game logs the same line when it loads the file
};

// One row for each kind of fault, with just the files needed to cause it. The picture case puts an
// "images" entry in front of a valid Triangle(2) by dropping its opening brace with substr(1). In
// the PNG case "47 49 46 38" are the first four bytes of "GIF8" in hexadecimal. The minimum above
// maximum case stores 9 and 2 in two separate variable assets, so the check has to follow both
// references.
std::vector<Case> Cases() {
    return {
        {"missing start scene",
         {{"scenes/Duel.json", ""}},
         "scenes/Duel.json: /: missing file \"scenes/Duel.json\"",
         false},
        {"number too large for JSON",
         {{"data/A.json", R"({"class": "FloatVariable", "fields": {"Value": 1e999}})"}},
         "data/A.json: /: not valid JSON: number overflow parsing '1e999'"},
        {"mesh index past its vertices",
         {{"meshes/Bad.gltf", Triangle(7)}},
         "meshes/Bad.gltf: /: cannot be loaded as a Mesh: [Mesh] " + std::string("@ROOT@") +
             "/meshes/Bad.gltf: accessor 1 (indices of mesh 0, primitive 0) has index 7 past its 3 vertices"},
        {"model picture outside the content folder",
         {{"meshes/Pic.gltf", R"({"images": [{"uri": "../../secret.png"}], )" + Triangle(2).substr(1)}},
         "meshes/Pic.gltf: /: cannot be loaded as a Mesh: [Mesh] @ROOT@/meshes/Pic.gltf: image 0 "
         "(\"../../secret.png\"): \"../../secret.png\" leads outside the content folder; refused"},
        {"picture that is not a PNG",
         {{"ui/Bad.png", "GIF89a\1\1"}},
         "ui/Bad.png: /: cannot be loaded as a Texture2D: [Texture2D] @ROOT@/ui/Bad.png: neither PNG nor "
         "JPEG (the "
         "file starts 47 49 46 38); supported: PNG and JPEG (baseline or progressive)"},
        {"font naming a broken face",
         {{"ui/Bad.font.json", R"({"faces": [{"path": "ui/Bad.ttf"}]})"},
          {"ui/Bad.ttf", "not a font at all"}},
         "ui/Bad.font.json: /: cannot be loaded as a Font: [FreeTypeTextServer] @ROOT@/ui/Bad.ttf, face 0: "
         "unknown "
         "file format (FreeType error 2); supported: the faces FreeType reads (TrueType, OpenType, WOFF, "
         "Type 1, "
         "...)"},
        {"template naming a model that is refused",
         {{"meshes/Old.gltf", R"({"asset": {"version": "1.0"}})"},
          {"t/M.json",
           R"({"class": "Template", "root": {"name": "M", "children": [{"template": "meshes/Old.gltf"}]}})"}},
         "t/M.json: /root/children/0/template: \"meshes/Old.gltf\" has faults and was not loaded"},
        {"empty storage",
         {{"data/S.json", R"({"class": "ObjectsStorage", "fields": {"Templates": []}})"}},
         "data/S.json: /fields: Templates is empty: a spawner choosing this storage spawns nothing"},
        {"negative weight",
         {{"data/S.json", R"({"class": "ObjectsStorage", "fields": {"Templates": ["t/T.json"]}})"},
          {"t/T.json", R"({"class": "Template", "root": {"name": "T"}})"},
          {"data/C.json",
           R"({"class": "ObjectsStorageWithChance", "fields": {"ProbabilityDensity": -1, "Storage": "data/S.json"}})"}},
         "data/C.json: /fields: ProbabilityDensity is negative: a weight is 0 or more"},
        {"level without templates",
         {{"data/L.json", R"({"class": "CustomLevel", "fields": {"Templates": []}})"}},
         "data/L.json: /fields: Templates is empty: the level has nothing to instantiate"},
        {"empty level list",
         {{"t/M.json",
           R"({"class": "Template", "root": {"name": "M", "components": [{"class": "LevelManager"}]}})"}},
         "t/M.json: M:LevelManager: _customLevels is empty: there are no levels to load"},
        {"minimum above maximum",
         {{"data/Min.json", R"({"class": "FloatVariable", "fields": {"Value": 9}})"},
          {"data/Max.json", R"({"class": "FloatVariable", "fields": {"Value": 2}})"},
          {"t/F.json",
           R"({"class": "Template", "root": {"name": "F", "components": [{"class": "SetThrowingForce",
            "fields": {"_minForce": "data/Min.json", "_maxForce": "data/Max.json"}}]}})"}},
         "t/F.json: F:SetThrowingForce: _minForce 9 is not below _maxForce 2: the force stays at its lower "
         "end"},
        {"weights adding up to zero",
         {{"t/P.json",
           R"({"class": "Template", "root": {"name": "P", "components": [{"class": "ObjectSpawner"}]}})"}},
         "t/P.json: P:ObjectSpawner: the weights of _objectsStoragesWithChances add up to 0: spawns are "
         "skipped"},
        {"path out of the content folder",
         {{"t/O.json",
           R"({"class": "Template", "root": {"name": "O", "children": [{"template": "../../x.json"}]}})"}},
         "t/O.json: /root/children/0/template: \"../../x.json\" is not a path inside the content folder"},
    };
}

class ContentCheckTest : public test::ContextTest {
protected:
    // Registration runs once for the whole suite, before any test, because the checker can resolve
    // the "class" names in the files only after their types are registered.
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    // Remembers the root that was set before the test. TearDown restores it, and the test of the
    // game's own content reads from it.
    void SetUp() override { previous_ = engine::ContentRoot::Path(); }
    /// A fresh start for one case: nothing loaded from another case's files, and text as the checker
    /// has it.
    static void Fresh(std::optional<engine::EngineContext>& context) {
        // emplace destroys a context already held before it builds the new one, so nothing loaded
        // by an earlier case carries over.
        context.emplace();
        engine::TextEngine::Install(std::make_unique<engine::FreeTypeTextServer>());  // as the checker does
    }
    void TearDown() override {
        ContextTest::TearDown();
        engine::ContentRoot::Set(previous_);
    }
    // Replaces the whole folder, so no file of an earlier case remains. The new root is set last,
    // once all files are on disk.
    void Fill(const std::map<std::string, std::string>& files) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(root_ / "project.json") << R"({"productName": "Check", "layers": ["Default"]})";
        std::map<std::string, std::string> all = {{"scenes/Duel.json", kScene}};
        // A case's entry replaces the default with the same path. That is how {"scenes/Duel.json",
        // ""} takes the start scene away.
        for (const auto& [path, text] : files) all[path] = text;
        for (const auto& [path, text] : all) {
            if (text.empty()) continue;  // named to be missing
            fs::create_directories((root_ / path).parent_path());
            // Binary mode keeps the bytes as given, which the picture and font cases rely on.
            std::ofstream(root_ / path, std::ios::binary) << text;
        }
        engine::ContentRoot::Set(root_);
    }
    std::string WithRoot(std::string line) const {
        // Replaces only the first marker; 6 is the length of "@ROOT@". A line without the marker
        // comes back unchanged.
        size_t at = line.find("@ROOT@");
        if (at != std::string::npos) line.replace(at, 6, root_.string());
        return line;
    }
    test::TempDirectory folder_;
    // Refers to the path held by folder_, so folder_ must stay declared before it: members are
    // initialised in declaration order.
    const fs::path& root_ = folder_.Path();
    fs::path previous_;
};

// Each kind of fault the game refuses or warns about: the checker reports it, in the game's words.
TEST_F(ContentCheckTest, ReportsWhatTheGameRejectsWithTheGamesMessage) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case's context is gone before the next case starts.
        std::optional<engine::EngineContext> context;
        Fresh(context);
        Fill(c.files);
        // Capturing starts after Fill and right before the check, so the log holds only what the
        // check itself causes.
        engine::LogCapture log;
        engine::ContentCheckReport report = engine::ContentChecker::CheckAll({"scenes/Duel.json"});
        std::vector<std::string> lines;
        for (const auto& p : report.problems) lines.push_back(p.ToString());
        std::string expected = WithRoot(c.expected);
        // The expected line has to be among the reported ones, character for character; further
        // reported lines do not fail the case.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << "expected: " << expected << "\nreported:\n"
            << ::testing::PrintToString(lines);
        // The missing start scene is the one case with logged set to false; there only the report
        // is checked.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(expected))
                << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
        }
    }
}

TEST_F(ContentCheckTest, TheGamesOwnContentHasNoProblems) {
    std::optional<engine::EngineContext> context;
    Fresh(context);
    // No Fill here: the root is set to the one saved by SetUp, so the real content is checked and
    // not the temporary folder.
    engine::ContentRoot::Set(previous_);
    engine::ContentCheckReport report = engine::ContentChecker::CheckAll({"scenes/Duel.json"});
    std::vector<std::string> lines;
    for (const auto& p : report.problems) lines.push_back(p.ToString());
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

TEST_F(ContentCheckTest, GlslThatDoesNotCompileIsReported) {
    // A missing compiler fails the test instead of skipping it.
    ASSERT_TRUE(GlslCheck::Available()) << "glslangValidator (glslang-tools) is needed";
    // The undefined name sits inside #ifdef TINT, so the shader compiles without the keyword and
    // fails with it. The fault is found only if the check also compiles the keyword variant.
    Fill({{"shaders/Bad.shader",
           R"({"passes": [{"vertex": "Bad.vert", "fragment": "Bad.frag"}], "keywords": ["TINT"]})"},
          {"shaders/Bad.vert", "in vec3 a_Position;\nvoid main() { gl_Position = vec4(a_Position, 1.0); }\n"},
          {"shaders/Bad.frag",
           "out vec4 o;\nvoid main() {\n#ifdef TINT\n o = vec4(undefinedName);\n#else\n o = "
           "vec4(1.0);\n#endif\n}\n"}});
    engine::ContentCheckReport report = engine::ContentChecker::CheckAll({"scenes/Duel.json"});
    // ContentChecker itself finds nothing wrong, so the one problem counted below must come from
    // GlslCheck, which adds to the same list.
    ASSERT_TRUE(report.problems.empty());
    GlslCheck::Check(report.checked, report.problems);
    ASSERT_EQ(report.problems.size(), 1u);
    const std::string line = report.problems[0].ToString();
    // Compares only the beginning of the line, because the compiler's own message follows it; the
    // next check looks for the offending name there.
    EXPECT_EQ(
        line.rfind("shaders/Bad.shader: /passes/0: pass 0 does not compile (keywords TINT, desktop GLSL): ",
                   0),
        0u)
        << line;
    EXPECT_NE(line.find("undefinedName"), std::string::npos) << line;
}

}  // namespace
