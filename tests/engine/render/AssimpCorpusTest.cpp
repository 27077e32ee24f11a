// Every glTF file of Debian's assimp-testmodels, files nobody here wrote, read by our importer and by
// `assimp info -r` (assimp-utils): each one we take has the vertex and triangle counts assimp reports;
// each one we refuse is refused with a message naming what it uses that we do not take, or what in
// it is malformed. assimp runs at test time, on the files the package installed, so the counts are
// always those of the files being read (a table written once would drift from a newer package).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/ContextTest.h"
#include "tests/support/ScopedContentFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kModels = "/usr/share/assimp/models";

struct Counts {
    long vertices = 0;
    long faces = 0;
    std::string primitives;  // assimp's "Primitive Types" line: triangles, lines, points
};

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

long Field(const std::string& report, const std::string& name) {
    size_t at = report.find("\n" + name + ":");
    return at == std::string::npos ? -1 : std::strtol(report.c_str() + at + name.size() + 2, nullptr, 10);
}

// What assimp makes of the file without post-processing; nothing when it refuses it.
std::optional<Counts> AssimpCounts(const fs::path& file) {
    const std::string report = Output("assimp info '" + file.string() + "' -r 2>&1");
    if (report.find("Failed to load file") != std::string::npos) return std::nullopt;
    Counts c;
    c.vertices = Field(report, "Vertices");
    c.faces = Field(report, "Faces");
    size_t at = report.find("\nPrimitive Types:");
    if (at != std::string::npos) c.primitives = report.substr(at + 17, report.find('\n', at + 1) - at - 17);
    if (c.vertices < 0 || c.faces < 0) return std::nullopt;
    return c;
}

std::vector<fs::path> GltfFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"glTF", "glTF2"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(kModels / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            if (ext == ".gltf" || ext == ".glb") files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Phrases of our refusals: a feature we do not take, or data that does not hold together.
const char* const kUnsupported[] = {
    "glTF 1.0 file",          "uses Draco compression", "uses meshopt compression",
    "requires the extension", "draws points",           "draws lines",
    "draws a line loop",      "draws a line strip"};
const char* const kMalformed[] = {"past its",
                                  "not a finite number",
                                  "do not fit in buffer view",
                                  "which the file does not have",
                                  "placed twice",
                                  "not readable as glTF 2.0",
                                  "cannot be read",
                                  "no triangle primitives",
                                  "no mesh in the file",
                                  "without gaps",
                                  "does not follow glTF 2.0"};

template <size_t N>
bool Names(const std::string& message, const char* const (&phrases)[N]) {
    for (const char* p : phrases)
        if (message.find(p) != std::string::npos) return true;
    return false;
}

class AssimpCorpusTest : public test::ContextTest {
protected:
    void SetUp() override {
        if (!fs::is_directory(kModels / "glTF2") || Output("command -v assimp").empty())
            GTEST_SKIP() << "Debian's assimp-testmodels and assimp-utils are not installed "
                            "(scripts/install-deps.sh installs them); the comparison with assimp is skipped";
    }
    test::ScopedContentFolder content_{kModels};  // the files and what they name lie inside
};

TEST_F(AssimpCorpusTest, EachFileLoadsWithAssimpsCountsOrIsRefusedByName) {
    const std::vector<fs::path> files = GltfFiles();
    ASSERT_FALSE(files.empty()) << "no glTF files under " << kModels;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::optional<Counts> theirs = AssimpCounts(file);
        engine::LogCapture log;
        std::shared_ptr<engine::Model> ours = engine::Model::Load(file.string());
        std::string refusal;
        for (const std::string& line : log.Messages(engine::LogLevel::Error))
            if (line.rfind("[Mesh] ", 0) == 0) refusal = line;
        if (!ours) {
            const bool named = Names(refusal, kUnsupported) || Names(refusal, kMalformed);
            EXPECT_TRUE(named) << "refused without naming why: " << refusal;
            std::printf("refused  %s: %s\n", file.lexically_relative(kModels).c_str(),
                        refusal.substr(refusal.find(": ") + 2).c_str());
            continue;
        }
        long vertices = 0, triangles = 0;
        for (const auto& mesh : ours->Meshes()) {
            vertices += mesh->VertexCount();
            triangles += static_cast<long>(mesh->AllTriangles().size() / 3);
        }
        ASSERT_TRUE(theirs.has_value()) << "assimp refuses a file we take (" << vertices << " vertices)";
        EXPECT_EQ(vertices, theirs->vertices);
        EXPECT_EQ(triangles, theirs->faces);
        std::printf("loaded   %s: %ld vertices, %ld triangles\n", file.lexically_relative(kModels).c_str(),
                    vertices, triangles);
    }
}

}  // namespace
