// Every shader in content/shaders, every pass and every keyword combination, through glslangValidator for
// both desktop GLSL 330 core and GLSL ES 3.00 (Mesa accepts code that phone drivers reject).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// `ok` comes from the validator's exit status, and `output` holds its normal and error output
// together for the failure message.
struct Validation {
    bool ok;
    std::string output;
};

// File names are fixed and overwritten by each call, so calls running at the same time need
// different folders. The validator tells the stage from the .vert and .frag extensions.
Validation Validate(const std::string& vertex, const std::string& fragment, const fs::path& dir) {
    fs::path vs = dir / "stage.vert", fsPath = dir / "stage.frag", log = dir / "out.txt";
    // The unnamed stream closes at the end of the statement, so the source is on disk before the
    // command runs.
    std::ofstream(vs) << vertex;
    std::ofstream(fsPath) << fragment;
    // With -l both stages are linked as one program, so a mismatch between vertex outputs and
    // fragment inputs fails too.
    std::string cmd = std::string(GLSLANG_VALIDATOR) + " -l " + vs.string() + " " + fsPath.string() + " > " +
                      log.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {rc == 0, text};
}

// Returns paths in the "shaders/name" form that is passed to LoadShader, sorted because directory
// order is unspecified.
std::vector<std::string> ShaderFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(RenderAssets::ResolvePath("shaders")))
        if (e.path().extension() == ".shader") out.push_back("shaders/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A missing tool also gives a nonzero status, just as a rejected shader does. This test tells the
// two apart.
TEST(ShaderValidation, ValidatorIsInstalled) {
    std::string cmd = std::string(GLSLANG_VALIDATOR) + " --version > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0)
        << "glslangValidator (glslang-tools) is needed for the shader checks";
}

struct VariantCheck {
    std::string name;  // file, pass, keyword mask and dialect, for the failure message
    std::string vertex, fragment;
    Validation result;
};

// Runs every check through the validator on all cores, each worker in a folder of its own.
void ValidateAll(std::vector<VariantCheck>& checks, const fs::path& dir) {
    // The shared counter hands each index to one worker, so every result has a single writer and
    // needs no lock. The vector must not change size meanwhile.
    std::atomic<size_t> next{0};
    auto work = [&](int worker) {
        fs::path own = dir / std::to_string(worker);
        fs::create_directories(own);
        for (size_t i = next++; i < checks.size(); i = next++)
            checks[i].result = Validate(checks[i].vertex, checks[i].fragment, own);
    };
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker has to
    // run.
    int workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);
    // The workers refer to locals of this function, so all must finish before it returns.
    for (std::thread& t : threads) t.join();
}

TEST(ShaderValidation, EveryVariantOfEveryShaderCompilesForDesktopAndEs) {
    test::TempDirectory dir;
    std::vector<std::string> files = ShaderFiles();
    ASSERT_FALSE(files.empty());
    std::vector<VariantCheck> checks;
    for (const std::string& file : files) {
        LogCapture log;
        auto shader = RenderAssets::LoadShader(file);
        ASSERT_TRUE(shader) << file << ": " << (log.Entries().empty() ? "" : log.Entries()[0].message);
        size_t keywords = shader->Keywords().size();
        // Combinations double with each keyword: 8 keywords give 256 masks, or 512 checks per pass
        // with both dialects.
        ASSERT_LE(keywords, 8u) << file << ": too many keywords to check every combination";
        // A shader with 2 passes and 3 keywords adds 2 * 8 * 2 = 32 checks. Sources are built here
        // on one thread, and only the validator runs in parallel.
        for (int pass = 0; pass < shader->PassCount(); ++pass)
            for (uint64_t mask = 0; mask < (uint64_t{1} << keywords); ++mask)
                for (bool gles : {false, true}) {
                    std::string pre = GlRenderServer::Preamble(gles);
                    checks.push_back({file + " pass " + std::to_string(pass) + " keywords " +
                                          std::to_string(mask) + (gles ? " ES" : " core"),
                                      shader->StageSource(pass, false, mask, pre),
                                      shader->StageSource(pass, true, mask, pre),
                                      {}});
                }
    }
    ValidateAll(checks, dir.Path());
    // Results are checked after the workers have joined, and with EXPECT, so one run lists every
    // failing variant.
    for (const VariantCheck& c : checks) EXPECT_TRUE(c.result.ok) << c.name << "\n" << c.result.output;
    EXPECT_FALSE(checks.empty());
}

// Shows that the validator really rejects bad code, without which the test above could pass for
// nothing.
TEST(ShaderValidation, ABrokenShaderIsCaughtByTheValidator) {
    test::TempDirectory dir;
    // Implicit int-to-float conversion: fine on desktop GL, an error in GLSL ES.
    std::string vs = GlRenderServer::Preamble(true) +
                     "in vec3 a_Position; void main() { gl_Position = vec4(a_Position, 1); }\n";
    // Only `float x = 1` is at fault here, since vector constructors may convert integers.
    std::string fsrc =
        GlRenderServer::Preamble(true) + "out vec4 o; void main() { float x = 1; o = vec4(x); }\n";
    EXPECT_FALSE(Validate(vs, fsrc, dir.Path()).ok);
}

}  // namespace
