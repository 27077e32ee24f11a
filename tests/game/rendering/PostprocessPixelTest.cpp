// The shaders on real GL (Mesa): a flat picture through the composites, each pixel against the effect's
// formula (within 2 steps per channel).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/rendering/LutStrip.h"
#include "game/rendering/MobilePostprocessingRendererFeature.h"
#include "game/rendering/PostProcessMox.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/game/rendering/PostprocessTestSupport.h"

using test::Rgba;

namespace {

// Runs post-processing passes on a small flat-coloured target, reads the pixels back and compares
// them with the same formula worked out on the CPU. The fixture fills the target before each test,
// Run executes one pass on it and ExpectEveryPixel does the comparison. The target is shared
// state: a pass writes its result there, so a second Run in one test starts from what the first
// one left.
constexpr int Size = 64;
struct Rgb {
    float r, g, b;
};
// These bytes are exactly 0.8, 0.6 and 0.4 of 255, so the fill itself adds no rounding error.
const Rgba Fill{204, 153, 102, 255};

Rgb ToRgb(const Rgba& c) {
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

Rgba ToRgba(Rgb c) {
    return {test::Byte(c.r), test::Byte(c.g), test::Byte(c.b), 255};
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// Distance from the centre of pixel (x, y), 0 at the centre and 1 at a corner.
float DistanceFromCentre(int x, int y) {
    // The half-pixel step samples pixel centres, and the root of 2 scales the half diagonal to 1.
    // With 64 pixels, pixel (0, 0) gives about 0.984 and pixel (32, 32) about 0.016, so neither
    // end is reached exactly.
    float u = (x + 0.5f) / Size - 0.5f, v = (y + 0.5f) / Size - 0.5f;
    return std::sqrt(u * u + v * v) * 1.41421356f;
}

class PostprocessPixelTest : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target = std::make_unique<engine::RenderTexture>(Size, Size);
        engine::CommandBuffer fill;
        fill.SetRenderTarget(target.get());
        fill.ClearRenderTarget(false, true, {Fill[0] / 255.0f, Fill[1] / 255.0f, Fill[2] / 255.0f, 1});
        fill.Execute({});
    }
    /// Runs a pass onto the filled target and returns its pixels.
    std::vector<uint8_t> Run(engine::ScriptableRenderPass& pass) {
        // The passes address the camera target, so the context has to carry this texture for their
        // output to land where it is read back.
        engine::ScriptableRenderContext context(engine::CommandContext{target.get(), Size, Size});
        engine::RenderingData data;
        data.cameraData.camera = &test::MakeCamera(scene, "MainCamera");
        data.cameraData.cameraTargetDescriptor = {Size, Size, 0, engine::TextureFilter::Bilinear};
        pass.Execute(context, data);
        engine::CommandBuffer cleanup;
        pass.FrameCleanup(cleanup);
        // FrameCleanup only records into the buffer; nothing it asks for happens until this call.
        cleanup.Execute({});
        return target->ReadPixels(0, 0, Size, Size);
    }
    /// Every pixel against `expected(x, y)`; stops at the first few misses.
    void ExpectEveryPixel(const std::vector<uint8_t>& pixels, const std::function<Rgba(int, int)>& expected) {
        // Both loops test the count, so the fifth miss ends the whole scan and not just its row.
        int misses = 0;
        for (int y = 0; y < Size && misses < 5; ++y)
            for (int x = 0; x < Size && misses < 5; ++x) {
                auto result = test::Near(test::PixelAt(pixels, Size, x, y), expected(x, y), 2);
                if (!result) {
                    ++misses;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << result.message();
                }
            }
    }
    /// The feature's pass, aimed at the camera colour as the pipeline would.
    static engine::ScriptableRenderPass& MobilePass(MobilePostprocessingRendererFeature& feature) {
        const auto camera = engine::RenderTargetIdentifier::CameraTarget();
        feature.RenderPass()->Setup(camera, camera);
        return *feature.RenderPass();
    }
    // The features take a raw pointer, so the test must hold the returned pointer while the
    // feature is in use. The check is an EXPECT because ASSERT needs a function returning void.
    std::shared_ptr<engine::Material> MaterialOf(const char* shader) {
        auto s = engine::RenderAssets::LoadShader(shader);
        EXPECT_TRUE(s) << shader;
        return std::make_shared<engine::Material>(s);
    }

    // Built with the fixture, so the screen already has this size when SetUp runs.
    test::ScreenSize screen{Size, Size};
    engine::Scene scene;
    std::unique_ptr<engine::RenderTexture> target;
};

}  // namespace

TEST_F(PostprocessPixelTest, MobileVignetteDarkensTowardsTheCornersByItsFormula) {
    auto material = MaterialOf("shaders/MobilePostprocessing.shader");
    MobilePostprocessingRendererFeature feature;
    feature.postprocessMaterial = material.get();
    auto& vignette = feature.settings.vignetteSettings;
    vignette.enabled = true;
    vignette.intensity = 0.8f;
    vignette.radius = 0.3f;
    vignette.color = {0.1f, 0.0f, 0.3f, 1};
    feature.Create();
    std::vector<uint8_t> pixels = Run(MobilePass(feature));
    ExpectEveryPixel(pixels, [&](int x, int y) {
        // The clamp keeps pixels inside the radius at 0; a negative edge would be squared and
        // darken them too. Pixel (0, 0) has edge 0.684 and s 0.764, so it goes 0.611 of the way to
        // the vignette colour and its red falls from 204 to about 95.
        float edge = std::clamp(DistanceFromCentre(x, y) - vignette.radius, 0.0f, 1.0f);
        float s = edge * edge * (3 - 2 * edge);
        return ToRgba(Mix(ToRgb(Fill), {0.1f, 0.0f, 0.3f}, s * vignette.intensity));
    });
    EXPECT_TRUE(test::Near(test::PixelAt(pixels, Size, Size / 2, Size / 2), Fill, 1))
        << "the centre is untouched";
}

TEST_F(PostprocessPixelTest, MobileColourAdjustmentsFollowContrastBrightnessAndSaturation) {
    auto material = MaterialOf("shaders/MobilePostprocessing.shader");
    MobilePostprocessingRendererFeature feature;
    feature.postprocessMaterial = material.get();
    auto& adjust = feature.settings.adjustmentsSettings;
    adjust.enabled = true;
    adjust.contrast = 1.2f;
    adjust.brightness = -0.1f;
    adjust.saturation = 0.4f;
    feature.Create();
    Rgb c = ToRgb(Fill);
    // Contrast pivots on 0.5 before brightness is added: Fill's 0.8, 0.6 and 0.4 become 0.76, 0.52
    // and 0.28.
    auto contrast = [&](float v) { return (v - 0.5f) * adjust.contrast + 0.5f + adjust.brightness; };
    c = {contrast(c.r), contrast(c.g), contrast(c.b)};
    // Taken from the adjusted colour, not from Fill: about 0.554 here. Saturation 0.4 then pulls
    // the channels towards it, giving roughly 162, 138, 113.
    float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    Rgba expected = ToRgba(Mix({luma, luma, luma}, c, adjust.saturation));
    ExpectEveryPixel(Run(MobilePass(feature)), [&](int, int) { return expected; });
}

TEST_F(PostprocessPixelTest, MoxLookupGradeReadsTheConvertedTable) {
    auto candy = engine::Texture2D::LoadPNG(engine::RenderAssets::ResolvePath("rendering/luts/Candy.png"));
    ASSERT_TRUE(candy);
    auto volume = LutStrip::ToVolume(candy->GetPixels32(), candy->Width(), candy->Height());
    ASSERT_TRUE(volume);
    // A colour on the table's grid reads exactly one cell: 17 steps of 255 per cell.
    const int i = 3, j = 10, k = 12;
    // Replaces the fixture's fill with the grid colour, which is 51, 170, 204 in bytes.
    engine::CommandBuffer fill;
    fill.SetRenderTarget(target.get());
    fill.ClearRenderTarget(false, true, {i / 15.0f, j / 15.0f, k / 15.0f, 1});
    fill.Execute({});
    // Red runs fastest, then green, then blue, 16 cells each: 3 + 160 + 3072 is cell 3235.
    engine::Color32 cell = (*volume)[i + 16 * j + 256 * k];
    Rgb graded{cell.r / 255.0f, cell.g / 255.0f, cell.b / 255.0f};
    Rgb input{i / 15.0f, j / 15.0f, k / 15.0f};

    auto material = MaterialOf("shaders/PostProcessMox.shader");
    for (float amount : {1.0f, 0.5f}) {
        SCOPED_TRACE(amount);
        PostProcessMox feature;
        feature.settings.blitMaterial = material.get();
        feature.settings.LUT = true;
        feature.settings.LutAmount = amount;
        feature.settings.SourceLut = candy.get();
        feature.Create();
        feature.Pass()->Setup(engine::RenderTargetIdentifier::CameraTarget());
        Rgba expected = ToRgba(Mix(input, graded, amount));
        ExpectEveryPixel(Run(*feature.Pass()), [&](int, int) { return expected; });
        // The pass has overwritten the target with the graded colour, so the input is put back;
        // otherwise the second amount would grade an already graded picture.
        fill.Execute({});
    }
    // If the cell equalled the input, a pass that did nothing would satisfy the loop above.
    EXPECT_NE(ToRgba(graded), ToRgba(input)) << "the grade changes this colour";
}

TEST_F(PostprocessPixelTest, MoxVignetteOffLeavesThePictureAndOnFollowsItsSoftEdge) {
    auto material = MaterialOf("shaders/PostProcessMox.shader");
    PostProcessMox feature;
    feature.settings.blitMaterial = material.get();
    feature.Create();
    feature.Pass()->Setup(engine::RenderTargetIdentifier::CameraTarget());
    // This run leaves Fill in the target, so the next one needs no refill.
    ExpectEveryPixel(Run(*feature.Pass()), [](int, int) { return Fill; });

    feature.settings.Vignette = true;
    feature.settings.VignetteAmount = 0.2f;
    feature.settings.VignetteSoftness = 0.4f;
    feature.Create();
    feature.Pass()->Setup(engine::RenderTargetIdentifier::CameraTarget());
    // The soft edge runs from 0.8 down to 0.4, so the division below is by a negative number and
    // the result falls outwards: 1 up to distance 0.4, 0.5 at 0.6, and 0, which is black, from
    // 0.8.
    const float amount = 1 - 0.2f, softness = 1 - 0.4f - 0.2f;
    ExpectEveryPixel(Run(*feature.Pass()), [&](int x, int y) {
        float inside = std::clamp((DistanceFromCentre(x, y) - amount) / (softness - amount), 0.0f, 1.0f);
        return ToRgba(Mix({0, 0, 0}, ToRgb(Fill), inside * inside * (3 - 2 * inside)));
    });
}

TEST_F(PostprocessPixelTest, MobileBloomLeavesAPictureBelowItsThresholdAlone) {
    // A 128 px screen so the whole bloom chain runs; nothing of the picture passes the threshold.
    test::ScreenSize bigger(128, 128);
    auto material = MaterialOf("shaders/MobilePostprocessing.shader");
    MobilePostprocessingRendererFeature feature;
    feature.postprocessMaterial = material.get();
    feature.settings.bloomSettings.enabled = true;
    feature.settings.bloomSettings.quality = BloomQuality::Low;
    // Fill's brightest channel is 0.8, below this threshold, so bloom has nothing to add even at
    // full intensity.
    feature.settings.bloomSettings.threshold = 0.9f;
    feature.settings.bloomSettings.intensity = 1;
    feature.Create();
    ExpectEveryPixel(Run(MobilePass(feature)), [](int, int) { return Fill; });
}
