// The list of shader variants compiled while loading: it compiles what it names, says which entries are out
// of date, is written back from what a run compiled, and names every variant compiled once play began.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/servers/null/NullRenderServer.h"
#include "tests/support/ContextTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::ShaderVariantCollection;
using Variant = ShaderVariantCollection::Variant;

// Each test (and each case of a table) in an engine context of its own: no shader compiled or variant
// recorded before it.
class ShaderVariantCollectionTest : public test::ContextTest {
protected:
    // ProgramsMadeBy reads its counts from this very server, so Graphics has to be pointed at it
    // before a test compiles anything.
    void SetUp() override { engine::Graphics::SetServer(&server_); }
    /// Programs the server made while `run` ran.
    template <class F>
    int ProgramsMadeBy(F run) {
        // BeginFrame comes before the run so that programsBuilt covers this run alone. Without it,
        // programs from an earlier warm-up would count again, and the check below for 0 new
        // programs could not hold.
        server_.BeginFrame();
        run();
        return server_.Stats().programsBuilt;
    }
    engine::NullRenderServer server_;
};

// Each case warms the same list twice. The first pass checks three separate numbers: programs
// built, entries accepted and warnings. The second must build nothing.
TEST_F(ShaderVariantCollectionTest, WarmingUpCompilesEachListedVariantOnceAndSkipsOutOfDateEntries) {
    struct Case {
        const char* name;
        std::vector<Variant> list;
        // Programs the server is expected to build in the first warm-up. This is not WarmUp's
        // return value, which also counts duplicates.
        int compiled;
        size_t warnings;
    };
    const Variant unlit{"shaders/Unlit.shader", "Forward", {}};
    const Variant unlitColoured{"shaders/Unlit.shader", "Forward", {"USE_VERTEX_COLOR"}};
    const Variant lit{"shaders/Lit.shader", "Forward", {"USE_PAINT_MASK", "USE_VERTEX_LIGHTING"}};
    const std::vector<Case> cases = {
        {"three variants of two shaders", {unlit, unlitColoured, lit}, 3, 0},
        {"a variant listed twice compiles once", {unlit, unlit}, 1, 0},
        {"an unknown shader", {{"shaders/Gone.shader", "Forward", {}}, unlit}, 1, 1},
        {"an unknown pass", {{"shaders/Unlit.shader", "Shadow", {}}, unlit}, 1, 1},
        {"an unknown keyword", {{"shaders/Unlit.shader", "Forward", {"USE_FOG"}}, lit}, 1, 1},
    };
    for (const Case& c : cases) {
        // A fresh context starts with nothing compiled, so `unlit` costs a program again in each
        // case that lists it. The server is set again for this context.
        engine::EngineContext fresh;
        engine::Graphics::SetServer(&server_);
        engine::LogCapture log;
        int compiled = 0;
        EXPECT_EQ(ProgramsMadeBy([&] { compiled = ShaderVariantCollection::WarmUp(c.list); }), c.compiled)
            << c.name;
        // WarmUp returns the number of entries it could serve, duplicates included. {unlit, unlit}
        // gives 2 - 0 = 2 though one program is built; an unknown shader beside `unlit` gives 2 -
        // 1 = 1.
        EXPECT_EQ(compiled, static_cast<int>(c.list.size() - c.warnings)) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
        // Drawing with a warmed variant later makes no program.
        EXPECT_EQ(ProgramsMadeBy([&] { ShaderVariantCollection::WarmUp(c.list); }), 0) << c.name;
    }
}

TEST_F(ShaderVariantCollectionTest, WhatARunCompiledIsWrittenAndReadBackAsTheList) {
    const std::vector<Variant> used = {
        {"shaders/Unlit.shader", "Forward", {"USE_VERTEX_COLOR", "USE_INVERT"}},
        {"shaders/Lit.shader", "Forward", {}},
        {"shaders/Unlit.shader", "Forward", {}}};
    ShaderVariantCollection::WarmUp(used);
    std::vector<Variant> recorded = ShaderVariantCollection::Recorded();
    EXPECT_EQ(recorded.size(), used.size());
    // Recorded's order is left open. As the three variants differ, equal sizes plus finding each
    // one means nothing is missing or extra.
    for (const Variant& v : used) EXPECT_NE(std::find(recorded.begin(), recorded.end(), v), recorded.end());

    test::TempDirectory dir;
    ASSERT_TRUE(ShaderVariantCollection::Save(dir.Path() / "variants.json", recorded));
    std::vector<Variant> read;
    ASSERT_TRUE(ShaderVariantCollection::Load(dir.Path() / "variants.json", read));
    // Sorted only after Save, so the order read back is not this test's doing. By shader, pass,
    // then keywords, Lit comes first, then Unlit without keywords, then Unlit with two, since an
    // empty list sorts before a longer one.
    std::sort(recorded.begin(), recorded.end(), [](const Variant& a, const Variant& b) {
        return std::tie(a.shader, a.pass, a.keywords) < std::tie(b.shader, b.pass, b.keywords);
    });
    EXPECT_EQ(read, recorded);
}

TEST_F(ShaderVariantCollectionTest, AVariantCompiledDuringPlayIsNamedOnTheLog) {
    const Variant warmed{"shaders/Unlit.shader", "Forward", {}};
    ShaderVariantCollection::WarmUp({warmed});
    // Variants compiled before this call belong to loading; those compiled after it are counted
    // and logged.
    ShaderVariantCollection::BeginPlay();
    engine::LogCapture log;
    // Already compiled while loading, so asking for it again in play neither counts nor warns.
    ShaderVariantCollection::WarmUp({warmed});
    EXPECT_EQ(ShaderVariantCollection::CompiledDuringPlay(), 0);
    ShaderVariantCollection::WarmUp({{"shaders/Unlit.shader", "Forward", {"USE_INVERT"}}});
    EXPECT_EQ(ShaderVariantCollection::CompiledDuringPlay(), 1);
    // One warning in all, from the USE_INVERT variant: the capture also covers the repeated
    // warm-up, which must stay silent.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "shaders/Unlit.shader pass Forward (keywords: USE_INVERT)"));
}

}  // namespace
