// Programs kept by the driver between runs (Mesa offers program binaries): the second build of the same
// sources is taken from the cache with the same uniforms, a changed source or a damaged binary is
// compiled again, and without a folder nothing is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TempDirectory.h"

namespace {

// Neither source has a preamble of its own; Stage puts the server's in front. The fragment stage
// uses both samplers and the tint, so the linker keeps all three uniforms and there are two
// sampler units to compare.
const std::string kVertex =
    "in vec3 a_Position; in vec2 a_UV; out vec2 v_UV;\n"
    "void main() { v_UV = a_UV; gl_Position = vec4(a_Position, 1.0); }\n";
const std::string kFragment =
    "in vec2 v_UV; uniform sampler2D _MainTex; uniform sampler2D _Mask; uniform vec4 _Tint; out vec4 o;\n"
    "void main() { o = texture(_MainTex, v_UV) * texture(_Mask, v_UV).r * _Tint; }\n";

// A folder that does not exist sets ec and counts as 0 rather than throwing.
size_t FilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}

class ProgramCacheTest : public test::GlTest {
protected:
    void TearDown() override {
        // The GL server is shared by the whole test program, so the cache is switched off here;
        // otherwise later tests would go on using a temporary folder that is already gone.
        Server().SetProgramCache({});
        GlTest::TearDown();
    }
    engine::GlRenderServer& Server() { return test::GlTestContext::Get().Server(); }
    std::string Stage(const std::string& body) { return Server().ShaderPreamble() + body; }
};

TEST_F(ProgramCacheTest, ProgramsComeBackFromTheCacheUntilTheirSourceOrBinaryChanges) {
    test::TempDirectory dir;
    const std::filesystem::path folder = dir.Path() / "cache" / "programs";
    Server().SetProgramCache(folder);
    // Asked only after the folder is set, because without one SavesPrograms is false whatever the
    // driver offers.
    if (!Server().SavesPrograms()) GTEST_SKIP() << "this driver offers no program binaries";

    struct Step {
        const char* name;
        std::string fragment;
        bool damageFirst;  // overwrite every saved binary before building
        bool fromCache;    // expected: taken from the cache rather than compiled
        size_t filesAfter;
    };
    const std::string changed = kFragment + "// changed\n";
    // The order matters, as each step builds on the files left by the one before. The changed
    // source adds a second file beside the first. The damaged step compiles again and replaces its
    // own file, so the count stays at 2, and the last step can load that new copy.
    const std::vector<Step> steps = {
        {"first build", kFragment, false, false, 1},
        {"same sources", kFragment, false, true, 1},
        {"a changed source", changed, false, false, 2},
        {"damaged binaries", kFragment, true, false, 2},
        {"after the damage, saved anew", kFragment, false, true, 2},
    };
    // Holds the first program built, which is the compiled one, for comparison with the later
    // builds.
    engine::ProgramBuild reference;
    for (const Step& s : steps) {
        // Overwrites the contents but keeps the file names, so the lookup still finds a file and
        // has to reject what is in it.
        if (s.damageFirst)
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                    << "SPLATPRG\x01\x02\x03\x04garbage";
        // The counters run on across tests on the shared server, so only the difference around one
        // build means anything.
        const engine::ProgramCounts before = Server().ProgramsMade();
        engine::ProgramBuild build = Server().CreateProgram(Stage(kVertex), Stage(s.fragment));
        const engine::ProgramCounts after = Server().ProgramsMade();
        ASSERT_NE(build.program, 0u) << s.name << ": " << build.log;
        EXPECT_EQ(after.fromCache - before.fromCache, s.fromCache ? 1 : 0) << s.name;
        EXPECT_EQ(after.compiled - before.compiled, s.fromCache ? 0 : 1) << s.name;
        EXPECT_EQ(FilesIn(folder), s.filesAfter) << s.name;
        if (!reference.program) reference = build;
        // The changed source is left out; the comparison is for builds of the same text as the
        // reference.
        if (s.fragment == kFragment) {
            // A program from the cache has the uniforms, and sampler units, of the one compiled.
            ASSERT_EQ(build.uniforms.size(), reference.uniforms.size()) << s.name;
            for (size_t i = 0; i < build.uniforms.size(); ++i) {
                EXPECT_EQ(build.uniforms[i].name, reference.uniforms[i].name) << s.name;
                EXPECT_EQ(build.uniforms[i].type, reference.uniforms[i].type) << s.name;
                EXPECT_EQ(build.uniforms[i].unit, reference.uniforms[i].unit) << s.name;
            }
        }
        // The reference stays alive until after the loop, so GL cannot hand its name to a later
        // program and this test tells them apart. In the first step both are the same program,
        // which must not be destroyed yet.
        if (build.program != reference.program) Server().DestroyProgram(build.program);
    }
    Server().DestroyProgram(reference.program);
}

TEST_F(ProgramCacheTest, WithoutAFolderEveryBuildCompilesAndNothingIsKept) {
    Server().SetProgramCache({});
    EXPECT_FALSE(Server().SavesPrograms());
    const engine::ProgramCounts before = Server().ProgramsMade();
    for (int i = 0; i < 2; ++i) {
        engine::ProgramBuild build = Server().CreateProgram(Stage(kVertex), Stage(kFragment));
        ASSERT_NE(build.program, 0u) << build.log;
        Server().DestroyProgram(build.program);
    }
    // Two builds of identical sources add 2 to the compiled count, so the second was not served
    // from memory either.
    EXPECT_EQ(Server().ProgramsMade().compiled - before.compiled, 2);
    EXPECT_EQ(Server().ProgramsMade().fromCache, before.fromCache);
}

}  // namespace
