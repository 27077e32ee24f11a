/*
 * Checks that content paths are judged by where they end up, not only by how they are spelled. The
 * fixture puts real files in a second temporary folder, and the first test tries to reach them
 * through absolute paths, "../" steps, links, shader passes and includes, and glTF buffers,
 * expecting nothing loaded and a fitting message each time. The second test holds the other side:
 * odd spellings and links that end inside the folder still load.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/render/RenderAssets.h"
#include "tests/engine/content/ContentFolder.h"

namespace contenttest {
namespace {

using engine::AssetDatabase;
using engine::LogLevel;
using engine::RenderAssets;
namespace fs = std::filesystem;

// Every way content can name a file, aimed at a file that exists outside the content folder: each
// is refused with a message saying so, and the outside file is never read.
class ContentPathTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // A well-formed asset of a registered class, so a load that got past the path check would
        // succeed and fail the test.
        std::ofstream(outside_ / "secret.json") << R"({"class": "NumberVariable", "fields": {"Value": 7}})";
        std::ofstream(outside_ / "secret.glsl") << "void main() {}\n";
        // 64 bytes, the byteLength both glTF files below declare, so the buffer's size gives no
        // reason of its own to refuse it.
        std::ofstream(outside_ / "secret.bin") << std::string(64, '\0');
        std::ofstream(outside_ / "secret.png") << "\x89PNG";
        std::ofstream(outside_ / "secret.wav") << "RIFF";
    }
    void TearDown() override { ContentTest::TearDown(); }
    // The outside folder as a path relative to `contentFolder` inside the content folder.
    std::string Up(const std::string& contentFolder) const {
        // One step leaves the top folder, and each slash adds another: Up("") gives
        // "../<outside>/" and Up("s/x") gives "../../<outside>/", which fits a file directly in
        // "s", with "x" in the place of its name. This reaches the outside folder only while both
        // temporary folders share a parent.
        std::string up = "../";
        for (char c : contentFolder)
            if (c == '/') up += "../";
        return up + outside_.Path().filename().string() + "/";
    }
    test::TempDirectory outside_;
};

// Writes a shader of one pass. The paths go into the JSON unescaped, so they must contain no quote
// or backslash.
std::string Shader(const std::string& vertex, const std::string& fragment) {
    return R"({"passes": [{"vertex": ")" + vertex + R"(", "fragment": ")" + fragment + R"("}]})";
}

TEST_F(ContentPathTest, EveryPathContentNamesStaysInsideTheContentFolder) {
    struct Case {
        const char* what;
        std::function<bool()> load;  // true when something was loaded
        std::string expected;        // part of the error or warning it logs
    };
    // Used as the fragment file of each shader below, so the vertex path is the one thing left to
    // refuse.
    Write("s/ok.glsl", "void main() {}\n");
    // Both links lie inside the content folder and their names contain no "..", so only following
    // them shows that they lead out.
    fs::create_symlink(outside_ / "secret.json", folder_ / "data_link.json");
    fs::create_directory_symlink(outside_.Path(), folder_ / "linked");
    Write("s/Pass.shader", Shader(Up("s/x") + "secret.glsl", "ok.glsl"));
    Write("s/Abs.shader", Shader((outside_ / "secret.glsl").string(), "ok.glsl"));
    // The pass names a file inside the folder; the step outside comes one level further on, in
    // that file's include line.
    Write("s/inc.glsl", "#include \"" + Up("s/x") + "secret.glsl\"\nvoid main() {}\n");
    Write("s/Include.shader", Shader("inc.glsl", "ok.glsl"));
    Write("m/Buffer.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": ")" + Up("m/x") +
                               R"(secret.bin", "byteLength": 64}]})");
    // Relative to "m", "../linked" is still inside the folder by its text, and it is the link that
    // leaves it.
    Write("m/Linked.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../linked/secret.bin",
                               "byteLength": 64}]})");
    const std::vector<Case> cases = {
        {"asset by absolute path",
         [&] { return AssetDatabase::Load((outside_ / "secret.json").string()) != nullptr; },
         "is not a path inside the content folder"},
        {"asset by a link out of the folder", [] { return AssetDatabase::Load("data_link.json") != nullptr; },
         "\"data_link.json\" leads outside the content folder through a link"},
        {"asset through a linked folder", [] { return AssetDatabase::Load("linked/secret.json") != nullptr; },
         "\"linked/secret.json\" leads outside the content folder through a link"},
        {"texture by absolute path",
         [&] { return RenderAssets::LoadTexture((outside_ / "secret.png").string()) != nullptr; },
         "an absolute path (content paths are relative to the content folder) is refused"},
        {"texture climbing out", [&] { return RenderAssets::LoadTexture(Up("") + "secret.png") != nullptr; },
         "leads outside the content folder is refused"},
        {"shader pass file", [] { return RenderAssets::LoadShader("s/Pass.shader") != nullptr; },
         "passes/0/vertex: \"" + Up("s/x") + "secret.glsl\" leads outside the content folder"},
        {"shader pass file by absolute path",
         [] { return RenderAssets::LoadShader("s/Abs.shader") != nullptr; },
         "passes/0/vertex: an absolute path"},
        {"shader include", [] { return RenderAssets::LoadShader("s/Include.shader") != nullptr; },
         "leads outside the content folder"},
        {"glTF buffer URI", [] { return RenderAssets::LoadMesh("m/Buffer.gltf") != nullptr; },
         "leads outside the content folder; refused"},
        {"glTF buffer through a linked folder",
         [] { return RenderAssets::LoadMesh("m/Linked.gltf") != nullptr; },
         "leads outside the content folder; refused"},
        {"audio clip by absolute path",
         [&] { return engine::AudioClip::Load((outside_ / "secret.wav").string()) != nullptr; },
         "an absolute path (content paths are relative to the content folder) is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows expect the same words, so a message left from an earlier row could satisfy
        // a later one.
        Log().Clear();
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(Log().Contains(c.expected))
            << ::testing::PrintToString(Log().Messages(LogLevel::Error))
            << ::testing::PrintToString(Log().Messages(LogLevel::Warning));
    }
}

TEST_F(ContentPathTest, PathsThatStayInsideLoad) {
    Write("data/A.json", R"({"class": "NumberVariable", "fields": {"Value": 3}})");
    fs::create_directories(folder_ / "alias");
    // The link's target is an absolute path, yet it is accepted, because what counts is where the
    // link ends.
    fs::create_symlink(folder_ / "data" / "A.json", folder_ / "alias" / "A.json");
    // The dot steps cancel out to "data/A.json", so a ".." in a path is not refused by itself.
    EXPECT_NE(AssetDatabase::Load("data/../data/./A.json"), nullptr);
    EXPECT_NE(AssetDatabase::Load("alias/A.json"), nullptr);  // a link that stays inside is fine
}

}  // namespace
}  // namespace contenttest
