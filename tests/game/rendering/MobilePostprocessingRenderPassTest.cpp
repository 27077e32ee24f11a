// What the mobile chain records into its command buffer, read back from the buffer: targets and their
// sizes per bloom quality (from the screen size, with integer division), the order of the draws and the
// material pass of each, blur iterations, the small-screen and non-main-camera cases and the clean-up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderGlobals.h"
#include "game/rendering/MobilePostprocessingRendererFeature.h"
#include "tests/game/rendering/PostprocessTestSupport.h"
#include "tests/support/WorldTest.h"

using Lines = std::vector<std::string>;

namespace {

// A camera rendering at render scale 0.7: the copy follows the camera target, the chain the screen.
const engine::RenderTextureDescriptor CameraTarget{506, 899, 24, engine::TextureFilter::Bilinear};
// The copy takes its size and filter from the camera target, 506x899, but not its depth: the
// descriptor says 24 and the copy is made with 0.
const Lines CopyIn{"GetTemporaryRT _PostprocessSourceCopy 506x899 depth 0 Bilinear",
                   "Blit CameraTarget -> _PostprocessSourceCopy"};
const std::string Composite = "Blit _PostprocessSourceCopy -> CameraTarget pass 0";

// Comparing against the whole list catches an extra, missing or misplaced command, not just the
// presence of the expected ones.
Lines Chain(const Lines& middle) {
    Lines out = CopyIn;
    out.insert(out.end(), middle.begin(), middle.end());
    out.push_back(Composite);
    return out;
}

// The settings and the material last for the whole test, while each recording gets its own pass. A
// test can therefore change a setting and record again.
class MobilePostprocessingRenderPassTest : public test::PassTest {
protected:
    Lines Record() {
        MobilePostprocessingRenderPass pass(material.get(), &settings);
        // Source and destination are both the camera target, which is why the chain needs a copy
        // to read from while it writes the result back.
        pass.Setup(engine::RenderTargetIdentifier::CameraTarget(),
                   engine::RenderTargetIdentifier::CameraTarget());
        return test::Recorded(pass, camera, CameraTarget);
    }

    MobilePostprocessingSettings settings;
    // Both sides are odd, so each division has a remainder to drop: 723 / 4 is 180.75 and the
    // target must be 180 wide.
    test::ScreenSize screen{723, 1285};
};

}  // namespace

// With every effect at its default, which is disabled, no temporary target apart from the copy may
// be requested.
TEST_F(MobilePostprocessingRenderPassTest, WithNothingOnTheChainIsCopyAndComposite) {
    EXPECT_EQ(Record(), Chain({}));
}

// Sizes are fractions of 723x1285. Low uses 1/4 and 1/16, Medium 1/4, 1/8 and 1/16, High 1/2, 1/4,
// 1/8 and 1/12, so its smallest target is 723 / 12 = 60 by 1285 / 12 = 107. Pass 2 fills the first
// target from the copy and pass 1 does every draw after it. Whatever the quality, the last draw
// must land in _BloomTex, because that is the target then published as a global.
TEST_F(MobilePostprocessingRenderPassTest, BloomTargetsAndDrawsPerQuality) {
    settings.bloomSettings.enabled = true;
    const struct {
        BloomQuality quality;
        Lines middle;
    } cases[] = {
        {BloomQuality::Low,
         {"GetTemporaryRT _BloomTex 180x321 depth 0 Bilinear",
          "GetTemporaryRT _TempRT1 45x80 depth 0 Bilinear", "Blit _PostprocessSourceCopy -> _BloomTex pass 2",
          "Blit _BloomTex -> _TempRT1 pass 1", "Blit _TempRT1 -> _BloomTex pass 1",
          "Blit _BloomTex -> _TempRT1 pass 1", "Blit _TempRT1 -> _BloomTex pass 1",
          "SetGlobalTexture _BloomTex _BloomTex"}},
        {BloomQuality::Medium,
         {"GetTemporaryRT _BloomTex 180x321 depth 0 Bilinear",
          "GetTemporaryRT _TempRT1 90x160 depth 0 Bilinear",
          "GetTemporaryRT _BloomTemp2 45x80 depth 0 Bilinear",
          "Blit _PostprocessSourceCopy -> _BloomTex pass 2", "Blit _BloomTex -> _TempRT1 pass 1",
          "Blit _TempRT1 -> _BloomTemp2 pass 1", "Blit _BloomTemp2 -> _TempRT1 pass 1",
          "Blit _TempRT1 -> _BloomTemp2 pass 1", "Blit _BloomTemp2 -> _TempRT1 pass 1",
          "Blit _TempRT1 -> _BloomTex pass 1", "SetGlobalTexture _BloomTex _BloomTex"}},
        {BloomQuality::High,
         {"GetTemporaryRT _BloomTex 361x642 depth 0 Bilinear",
          "GetTemporaryRT _TempRT1 180x321 depth 0 Bilinear",
          "GetTemporaryRT _BloomTemp2 90x160 depth 0 Bilinear",
          "GetTemporaryRT _BloomTemp3 60x107 depth 0 Bilinear",
          "Blit _PostprocessSourceCopy -> _BloomTex pass 2", "Blit _BloomTex -> _TempRT1 pass 1",
          "Blit _TempRT1 -> _BloomTemp2 pass 1", "Blit _BloomTemp2 -> _BloomTemp3 pass 1",
          "Blit _BloomTemp3 -> _BloomTemp2 pass 1", "Blit _BloomTemp2 -> _BloomTemp3 pass 1",
          "Blit _BloomTemp3 -> _BloomTemp2 pass 1", "Blit _BloomTemp2 -> _TempRT1 pass 1",
          "Blit _TempRT1 -> _BloomTex pass 1", "SetGlobalTexture _BloomTex _BloomTex"}},
    };
    // Low goes back and forth between its two targets twice. Medium and High repeat only the step
    // between their two smallest targets before drawing back up to _BloomTex.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        settings.bloomSettings.quality = c.quality;
        EXPECT_EQ(Record(), Chain(c.middle));
    }
}

// Both sides have to exceed 64: 65x64 and 64x65 each fail on one side, and 65x65 is the smallest
// size that passes.
TEST_F(MobilePostprocessingRenderPassTest, BloomNeedsMoreThan64PixelsBothWays) {
    settings.bloomSettings.enabled = true;
    settings.bloomSettings.quality = BloomQuality::Low;
    const struct {
        int width, height;
        bool bloom;
    } cases[] = {{64, 64, false}, {65, 64, false}, {64, 65, false}, {40, 40, false}, {65, 65, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is changed before Record(), because the pass works out its targets from the
        // screen while it records.
        test::ScreenSize small(c.width, c.height);
        Lines lines = Record();
        // The publishing command is the last step of the bloom, so it stands for the whole of it.
        // Demanding exactly one means a repeated command would not count as built.
        bool bloomBuilt = std::count(lines.begin(), lines.end(), "SetGlobalTexture _BloomTex _BloomTex") == 1;
        EXPECT_EQ(bloomBuilt, c.bloom);
        EXPECT_EQ(lines.back(), Composite) << "the composite runs either way";
        // A skipped bloom must leave nothing behind, not even an allocated target, hence the
        // comparison of the full list.
        if (!c.bloom) {
            EXPECT_EQ(lines, Chain({}));
        }
    }
}

// One iteration is a round trip of two draws, so two iterations give four. Each trip ends in
// _PostprocessSourceCopy, the texture the composite reads. The target is 723 / 3 = 241 by 1285 / 3
// = 428 and is released at once, since bloom requests the same name, _TempRT1, at another size.
TEST_F(MobilePostprocessingRenderPassTest, BlurRunsItsIterationsOnADownsampledTarget) {
    settings.blurSettings.enabled = true;
    settings.blurSettings.iterations = 2;
    settings.blurSettings.downsample = 3;
    const Lines twice{
        "GetTemporaryRT _TempRT1 241x428 depth 0 Bilinear", "Blit _PostprocessSourceCopy -> _TempRT1 pass 3",
        "Blit _TempRT1 -> _PostprocessSourceCopy pass 3",   "Blit _PostprocessSourceCopy -> _TempRT1 pass 3",
        "Blit _TempRT1 -> _PostprocessSourceCopy pass 3",   "ReleaseTemporaryRT _TempRT1"};
    EXPECT_EQ(Record(), Chain(twice));

    // With no iterations the target is not requested either, so the list is the plain copy and
    // composite.
    settings.blurSettings.iterations = 0;
    EXPECT_EQ(Record(), Chain({})) << "zero iterations do nothing";
    settings.blurSettings.iterations = 5;
    settings.blurSettings.enabled = false;
    EXPECT_EQ(Record(), Chain({})) << "disabled does nothing whatever the iterations";
}

// A downsample of 0 would otherwise be a division by zero. The default of one iteration is enough
// to make the blur request its target.
TEST_F(MobilePostprocessingRenderPassTest, ADownsampleBelowOneCountsAsFullSize) {
    settings.blurSettings.enabled = true;
    settings.blurSettings.downsample = 0;
    Lines lines = Record();
    ASSERT_GT(lines.size(), 2u);
    // The first two commands are the copy, so index 2 is the first command of the blur.
    EXPECT_EQ(lines[2], "GetTemporaryRT _TempRT1 723x1285 depth 0 Bilinear");
}

// The order matters twice. Bloom takes its input from _PostprocessSourceCopy, so it must find the
// blurred image there, and the blur must have given back _TempRT1 before the default Medium bloom
// requests it at its own size.
TEST_F(MobilePostprocessingRenderPassTest, BlurComesBeforeBloom) {
    settings.blurSettings.enabled = true;
    settings.bloomSettings.enabled = true;
    Lines lines = Record();
    auto release = std::find(lines.begin(), lines.end(), "ReleaseTemporaryRT _TempRT1");
    auto prefilter = std::find(lines.begin(), lines.end(), "Blit _PostprocessSourceCopy -> _BloomTex pass 2");
    // A command that is not found yields end(), which would make the comparison of positions
    // meaningless, so both are checked first.
    ASSERT_NE(release, lines.end());
    ASSERT_NE(prefilter, lines.end());
    EXPECT_LT(release, prefilter);
}

// Both effects are enabled to show that the settings play no part here. The list must be a single
// blit, with no copy target and no composite.
TEST_F(MobilePostprocessingRenderPassTest, ACameraThatIsNotMainOnlyCopiesOntoItself) {
    settings.bloomSettings.enabled = true;
    settings.blurSettings.enabled = true;
    camera = &test::MakeCamera(GetScene(), "Untagged");
    EXPECT_EQ(Record(), Lines{"Blit CameraTarget -> CameraTarget"});
}

// This is a plain TEST without the world fixture, so no application is running. The same
// "Untagged" camera that gets a single blit in the frame loop gets the full chain here.
TEST(MobilePostprocessingEditorTest, OutsideTheFrameLoopEveryCameraGetsTheChain) {
    // The rest of the test means nothing if an application is current, so it stops at this point
    // in that case.
    ASSERT_EQ(engine::Application::Current(), nullptr);
    engine::Scene scene;
    engine::Camera& camera = test::MakeCamera(scene, "Untagged");
    auto material = std::make_shared<engine::Material>(nullptr);
    MobilePostprocessingSettings settings;
    MobilePostprocessingRenderPass pass(material.get(), &settings);
    pass.Setup(engine::RenderTargetIdentifier::CameraTarget(),
               engine::RenderTargetIdentifier::CameraTarget());
    // No target descriptor is passed, so only the closing composite, which carries no size, is
    // compared.
    Lines lines = test::Recorded(pass, &camera);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Blit _PostprocessSourceCopy -> CameraTarget pass 0");
}

TEST_F(MobilePostprocessingRenderPassTest, FrameCleanupReleasesEveryTargetAllocatedOrNot) {
    MobilePostprocessingRenderPass pass(material.get(), &settings);
    // Clean-up lists all five names whatever the settings are. It does not track what was
    // allocated, so a new temporary target has to be added to that list or it would stay in use.
    engine::CommandBuffer cleanup;
    pass.FrameCleanup(cleanup);
    EXPECT_EQ(cleanup.Listing(), (Lines{"ReleaseTemporaryRT _PostprocessSourceCopy",
                                        "ReleaseTemporaryRT _BloomTex", "ReleaseTemporaryRT _TempRT1",
                                        "ReleaseTemporaryRT _BloomTemp2", "ReleaseTemporaryRT _BloomTemp3"}));
    // Nothing was allocated: the release is harmless.
    cleanup.Execute({});
    EXPECT_EQ(engine::RenderTexturePool::InUseCount(), 0);

    // After a frame with the medium chain (tempRT3 never allocated) everything goes back.
    settings.bloomSettings.enabled = true;
    // Recording also runs the commands, which is how the pool comes to hold targets: the copy,
    // _BloomTex, _TempRT1 and _BloomTemp2.
    Record();
    EXPECT_EQ(engine::RenderTexturePool::InUseCount(), 4)
        << "the copy and three bloom targets wait for clean-up";
    // The buffer still holds its commands after the first run and was filled by a different pass
    // from the one that allocated. It works because targets are released by name.
    cleanup.Execute({});
    EXPECT_EQ(engine::RenderTexturePool::InUseCount(), 0);
}

// No material is assigned to the feature. Two frames must give two errors, so the report is not
// limited to the first time, and the renderer must receive no pass.
TEST_F(MobilePostprocessingRenderPassTest, AMissingMaterialIsReportedEveryFrameAndQueuesNothing) {
    MobilePostprocessingRendererFeature feature;
    feature.Create();
    for (int frame = 0; frame < 2; ++frame) {
        engine::ScriptableRenderer renderer;
        engine::RenderingData data;
        feature.AddRenderPasses(renderer, data);
        EXPECT_TRUE(renderer.Passes().empty());
    }
    EXPECT_EQ(Log().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(Log().Contains("Missing postprocess material"));
}

TEST_F(MobilePostprocessingRenderPassTest, TheFeatureQueuesItsPassOnTheCameraColourAndReloadsOnRequest) {
    MobilePostprocessingRendererFeature feature;
    EXPECT_EQ(MobilePostprocessingRendererFeature::Instance(), &feature);
    feature.postprocessMaterial = material.get();
    feature.settings.vignetteSettings.enabled = true;
    {
        MobilePostprocessingRendererFeature later;
        EXPECT_EQ(MobilePostprocessingRendererFeature::Instance(), &later) << "the newest constructed";
        // This call does two things the test relies on: it takes the instance back from the newer
        // feature, and it applies the vignette settings to the material checked below.
        feature.Create();
        EXPECT_EQ(MobilePostprocessingRendererFeature::Instance(), &feature) << "or created";
    }
    EXPECT_TRUE(material->IsKeywordEnabled("USE_VIGNETTE")) << "Create applies the settings";
    EXPECT_EQ(feature.RenderPass()->renderPassEvent, engine::RenderPassEvent::AfterRenderingTransparents);

    engine::ScriptableRenderer renderer;
    engine::RenderingData data;
    feature.AddRenderPasses(renderer, data);
    ASSERT_EQ(renderer.Passes().size(), 1u);
    // The source is filled in when the pass is queued, from the renderer's camera target.
    EXPECT_EQ(feature.RenderPass()->Source, engine::RenderTargetIdentifier::CameraTarget());

    // A field change shows only after a reload; the settings handed in are not kept.
    feature.settings.vignetteSettings.intensity = 0;
    // Intensity 0 switches the vignette keyword off when settings are applied, so a keyword still
    // on proves that the change has not been applied yet.
    EXPECT_TRUE(material->IsKeywordEnabled("USE_VIGNETTE"));
    // These values would keep the keyword on. It goes off after the call, so the reload used the
    // feature's own intensity of 0 and not the 1 handed in.
    MobilePostprocessingSettings other;
    other.vignetteSettings.enabled = true;
    other.vignetteSettings.intensity = 1;
    feature.SetNewPostprocessingValues(other);
    EXPECT_FALSE(material->IsKeywordEnabled("USE_VIGNETTE"));
    EXPECT_FLOAT_EQ(feature.settings.vignetteSettings.intensity, 0);
}
