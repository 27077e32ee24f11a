// The second feature: the blurred copy per number of passes, the values it writes on its own material,
// the lookup strip turned into a 3D table (and freed with its pass), `Instance` and the live editor.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"
#include "game/rendering/EditValues.h"
#include "game/rendering/LutStrip.h"
#include "game/rendering/PostProcessMox.h"
#include "tests/game/rendering/PostprocessTestSupport.h"
#include "tests/support/WorldTest.h"

using Lines = std::vector<std::string>;

namespace {

// The size is that of the descriptor given to the recording, not of the screen, and the depth of
// 24 is dropped.
const Lines CopyIn{"GetTemporaryRT _TempCopy 506x899 depth 0 Bilinear", "Blit CameraTarget -> _TempCopy"};
// The composite is pass 1 of this material, because pass 0 is the one that makes the blurred copy.
const std::string Composite = "Blit _TempCopy -> CameraTarget pass 1";

Lines Chain(const Lines& middle) {
    Lines out = CopyIn;
    out.insert(out.end(), middle.begin(), middle.end());
    out.push_back(Composite);
    return out;
}

// The callers assert the result before using it, so a strip that cannot be loaded fails there and
// not at a null pointer.
std::shared_ptr<engine::Texture2D> LoadStrip(const std::string& name) {
    return engine::Texture2D::LoadPNG(engine::RenderAssets::ResolvePath("rendering/luts/" + name + ".png"));
}

class PostProcessMoxTest : public test::PassTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the next line needs the material.
        PassTest::SetUp();
        feature.settings.blitMaterial = material.get();
    }
    /// Rebuilds the pass from the settings and records one frame.
    Lines Record() {
        // A new pass each time means that work done once per pass is done again. RecordAgain()
        // leaves this out to show what the same pass does in a later frame.
        feature.Create();
        return RecordAgain();
    }
    Lines RecordAgain() {
        engine::ScriptableRenderer renderer;
        engine::RenderingData data;
        // The pass is queued as in a real frame before it is recorded. This is also the call that
        // can make the feature the instance, so both helpers have that effect.
        feature.AddRenderPasses(renderer, data);
        return test::Recorded(*feature.Pass(), camera, {506, 899, 24, engine::TextureFilter::Bilinear});
    }
    float MaterialFloat(const char* name) const { return material->GetFloat(name); }

    test::ScreenSize screen{723, 1285};
    // Part of the fixture, so each test begins with a feature at its default settings.
    PostProcessMox feature;
};

}  // namespace

TEST_F(PostProcessMoxTest, WithNeitherBloomNorBlurThereIsNoBlurredCopy) {
    // Both keywords are switched on beforehand, since a fresh material would have them off and
    // prove nothing.
    material->EnableKeyword("BLUR");
    material->EnableKeyword("BLOOM");
    EXPECT_EQ(Record(), Chain({}));
    EXPECT_FALSE(material->IsKeywordEnabled("BLUR"));
    EXPECT_FALSE(material->IsKeywordEnabled("BLOOM"));
}

// Up to two passes the blurred copy is half the screen, 361x642; with three or four it is a
// quarter, 180x321. The helper targets are each half the size of the one before: for four passes
// 90x160 and then 45x80. However many draws there are, the last one ends in _BlurTex.
TEST_F(PostProcessMoxTest, BloomDiffuseChoosesThePassesOfTheBlurredCopy) {
    feature.settings.Bloom = true;
    // The pass counts fit diffuse x 4 rounded up, with at least one: 0.3 x 4 = 1.2 gives 2. With
    // one pass the product itself is written, 0.2 x 4 = 0.8. With more, the share of the last pass
    // is mapped to the upper half of the range: 1.2 gives 0.5 + 0.2 / 2 = 0.6, and 2.8 gives 0.5 +
    // 0.8 / 2 = 0.9.
    const struct {
        float diffuse;
        int passes;
        float written;
        Lines middle;
    } cases[] = {
        {0.2f,
         1,
         0.8f,
         {"GetTemporaryRT _BlurTex 361x642 depth 0 Bilinear", "Blit _TempCopy -> _BlurTex pass 0",
          "SetGlobalTexture _BlurTex _BlurTex"}},
        {0.3f,
         2,
         0.6f,
         {"GetTemporaryRT _BlurTex 361x642 depth 0 Bilinear",
          "GetTemporaryRT _BlurTemp 180x321 depth 0 Bilinear", "Blit _TempCopy -> _BlurTemp pass 0",
          "Blit _BlurTemp -> _BlurTex pass 0", "SetGlobalTexture _BlurTex _BlurTex"}},
        {0.7f,
         3,
         0.9f,
         {"GetTemporaryRT _BlurTex 180x321 depth 0 Bilinear",
          "GetTemporaryRT _BlurTemp 90x160 depth 0 Bilinear", "Blit _TempCopy -> _BlurTex pass 0",
          "Blit _BlurTex -> _BlurTemp pass 0", "Blit _BlurTemp -> _BlurTex pass 0",
          "SetGlobalTexture _BlurTex _BlurTex"}},
        {1.0f,
         4,
         1.0f,
         {"GetTemporaryRT _BlurTex 180x321 depth 0 Bilinear",
          "GetTemporaryRT _BlurTemp 90x160 depth 0 Bilinear",
          "GetTemporaryRT _BlurTemp1 45x80 depth 0 Bilinear", "Blit _TempCopy -> _BlurTex pass 0",
          "Blit _BlurTex -> _BlurTemp pass 0", "Blit _BlurTemp -> _BlurTemp1 pass 0",
          "Blit _BlurTemp1 -> _BlurTemp pass 0", "Blit _BlurTemp -> _BlurTex pass 0",
          "SetGlobalTexture _BlurTex _BlurTex"}},
        {0.0f,
         1,
         0.0f,
         {"GetTemporaryRT _BlurTex 361x642 depth 0 Bilinear", "Blit _TempCopy -> _BlurTex pass 0",
          "SetGlobalTexture _BlurTex _BlurTex"}},
        {1.5f, 6, 1.0f, {"SetGlobalTexture _BlurTex _BlurTex"}},  // beyond the slider: no draws
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diffuse);
        feature.settings.BloomDiffuse = c.diffuse;
        // The row with six passes still publishes _BlurTex, but requests no target and draws
        // nothing into it.
        EXPECT_EQ(Record(), Chain(c.middle));
        EXPECT_EQ(feature.Pass()->NumberOfPasses(), c.passes);
        EXPECT_NEAR(MaterialFloat("_BloomDiffuse"), c.written, 1e-5);
        EXPECT_TRUE(material->IsKeywordEnabled("BLOOM"));
        EXPECT_FALSE(material->IsKeywordEnabled("BLUR"));
    }
}

TEST_F(PostProcessMoxTest, BloomColourAndSoftThreshold) {
    feature.settings.Bloom = true;
    feature.settings.BloomColor = {1, 0.5f, 0.25f, 1};
    // The amount multiplies all four channels, alpha too, so 1, 0.5, 0.25, 1 becomes 2, 1, 0.5, 2.
    feature.settings.BloomAmount = 2;
    feature.settings.BloomThreshold = 0.8f;
    feature.settings.BloomSoftness = 0.5f;
    Record();
    engine::Color color = material->GetColor("_BloomColor");
    EXPECT_FLOAT_EQ(color.r, 2);
    EXPECT_FLOAT_EQ(color.g, 1);
    EXPECT_FLOAT_EQ(color.b, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 2);
    // The vector holds the threshold, the knee, twice the knee and one over four times the knee.
    // The knee is threshold x softness, 0.8 x 0.5 = 0.4, so the last value is 1 / 1.6. The small
    // term added there keeps the division finite when the softness is 0.
    engine::Vector4 data = material->GetVector(engine::ShaderProperty::ToId("_BloomData"));
    EXPECT_FLOAT_EQ(data.x, 0.8f);
    EXPECT_FLOAT_EQ(data.y, 0.4f);
    EXPECT_FLOAT_EQ(data.z, 0.8f);
    EXPECT_FLOAT_EQ(data.w, 1 / (1.6f + 0.00001f));
}

// With nothing to blur no extra target is made. The name _BlurTex is bound to the unblurred copy
// instead, so the composite still has a texture to read.
TEST_F(PostProcessMoxTest, BlurWithNoAmountUsesTheFullSizeCopy) {
    feature.settings.Blur = true;
    feature.settings.BlurAmount = 0;
    EXPECT_EQ(Record(), Chain({"SetGlobalTexture _BlurTex _TempCopy"}));
    EXPECT_TRUE(material->IsKeywordEnabled("BLUR"));
}

// A diffuse of 1 alone would ask for four passes, while a blur amount of 0.2 asks for one. The
// single pass shows which of the two sets the size and the draws.
TEST_F(PostProcessMoxTest, WithBloomAndBlurTheBlurAmountDecides) {
    feature.settings.Bloom = true;
    feature.settings.BloomDiffuse = 1;
    feature.settings.Blur = true;
    feature.settings.BlurAmount = 0.2f;
    Lines lines = Record();
    EXPECT_EQ(feature.Pass()->NumberOfPasses(), 1);
    EXPECT_EQ(lines, Chain({"GetTemporaryRT _BlurTex 361x642 depth 0 Bilinear",
                            "Blit _TempCopy -> _BlurTex pass 0", "SetGlobalTexture _BlurTex _BlurTex"}));
    // The amount is converted as the diffuse is: 0.2 x 4 = 0.8 with one pass.
    EXPECT_NEAR(MaterialFloat("_BlurAmount"), 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(MaterialFloat("_BloomDiffuse"), 1) << "bloom still writes its own spread";
    EXPECT_TRUE(material->IsKeywordEnabled("BLUR"));
    EXPECT_TRUE(material->IsKeywordEnabled("BLOOM"));
}

TEST_F(PostProcessMoxTest, TheBlurMaskIsSetOncePerPassAndDefaultsToWhite) {
    feature.settings.Blur = true;
    Record();
    EXPECT_EQ(material->GetTexture("_MaskTex"), &engine::Texture2D::White());
    // The null acts as a marker: if the same pass set the mask every frame, it would be replaced
    // by white in the next recording.
    material->SetTexture("_MaskTex", nullptr);
    RecordAgain();
    EXPECT_EQ(material->GetTexture("_MaskTex"), nullptr) << "the same pass does not set it again";
    Record();
    EXPECT_EQ(material->GetTexture("_MaskTex"), &engine::Texture2D::White()) << "a rebuilt pass does";
}

// A disabled vignette still writes its two numbers, so values from an earlier frame cannot linger
// on the material. When enabled, the amount is written as 1 minus the setting: 0.25 gives 0.75.
TEST_F(PostProcessMoxTest, VignetteValuesOnAndOff) {
    Record();
    EXPECT_FLOAT_EQ(MaterialFloat("_VignetteAmount"), 1);
    EXPECT_FLOAT_EQ(MaterialFloat("_VignetteSoftness"), 0.999f);
    feature.settings.Vignette = true;
    feature.settings.VignetteAmount = 0.25f;
    feature.settings.VignetteSoftness = 0.5f;
    feature.settings.VignetteColor = {0.2f, 0, 0, 1};
    Record();
    EXPECT_FLOAT_EQ(MaterialFloat("_VignetteAmount"), 0.75f);
    EXPECT_FLOAT_EQ(MaterialFloat("_VignetteSoftness"), 0.25f);
    EXPECT_FLOAT_EQ(material->GetColor("_VignetteColor").r, 0.2f);
}

TEST_F(PostProcessMoxTest, FilteringAberrationAndDistortionValues) {
    auto& s = feature.settings;
    // Filtering, aberration and distortion each have their own switch, and all three are on so
    // that one recording covers every value.
    s.ImageFiltering = true;
    s.Color = {1, 0.5f, 1, 1};
    s.Exposure = 1;
    s.Gamma = 0.5f;
    s.Contrast = 0.4f;
    s.Brightness = 0.6f;
    s.Saturation = -0.5f;
    s.ChromaticAberration = true;
    s.Offset = 0.3f;
    s.FishEyeDistortion = 0.5f;
    s.Distortion = true;
    s.LensDistortion = 0.7f;
    Record();
    engine::Color color = material->GetColor("_Color");
    EXPECT_FLOAT_EQ(color.r, 1.5f);  // 2^1 - 0.5
    EXPECT_FLOAT_EQ(color.g, 0.75f);
    // Contrast and saturation are offsets from a neutral 1: 0.4 gives 1.4 and -0.5 gives 0.5.
    EXPECT_FLOAT_EQ(MaterialFloat("_Contrast"), 1.4f);
    // Brightness is halved and then lowered by the contrast setting: 0.6 / 2 - 0.4 = -0.1.
    EXPECT_FLOAT_EQ(MaterialFloat("_Brightness"), 0.3f - 0.4f);
    EXPECT_FLOAT_EQ(MaterialFloat("_Saturation"), 0.5f);
    EXPECT_TRUE(material->IsKeywordEnabled("FILTER"));
    EXPECT_FALSE(material->IsKeywordEnabled("SHARPEN")) << "no sharpness";
    // The offset is multiplied by 10 and the fish eye by 0.1, so 0.3 becomes 3 and 0.5 becomes
    // 0.05. The lens distortion only changes its sign.
    EXPECT_FLOAT_EQ(MaterialFloat("_Offset"), 3);
    EXPECT_FLOAT_EQ(MaterialFloat("_FishEye"), 0.05f);
    EXPECT_TRUE(material->IsKeywordEnabled("CHROMA"));
    EXPECT_FLOAT_EQ(MaterialFloat("_LensDistortion"), -0.7f);
    EXPECT_TRUE(material->IsKeywordEnabled("DISTORTION"));

    s.Sharpness = 0.5f;
    s.GlitchAmount = 1;
    Record();
    EXPECT_TRUE(material->IsKeywordEnabled("SHARPEN"));
    // The two factors belong together: 2.6 = 1 + 4 x 0.4, so the centre less four sides leaves 1.
    EXPECT_FLOAT_EQ(MaterialFloat("_CentralFactor"), 2.6f);
    EXPECT_FLOAT_EQ(MaterialFloat("_SideFactor"), 0.4f);
    // The glitch only ever adds to the offset: a >= 0, so offset x 10 + amount x a^3 x 200 >= 3.
    EXPECT_GE(MaterialFloat("_Offset"), 3);
    // The glitch varies, so the offset is held to a range and not to one value. The upper end is 3
    // + 200 x 0.84375^3, about 123, with a little room for rounding.
    EXPECT_LE(MaterialFloat("_Offset"), 3 + 200 * std::pow(2 * 0.75f * 0.75f * 0.75f, 3) + 1e-3);

    // The sharpness stays at 0.5, so SHARPEN going off shows that it depends on the filtering
    // switch as well as on its own value.
    s.ImageFiltering = s.ChromaticAberration = s.Distortion = false;
    Record();
    for (const char* k : {"FILTER", "SHARPEN", "CHROMA", "DISTORTION"})
        EXPECT_FALSE(material->IsKeywordEnabled(k)) << k;
}

// The strip is 16 tiles of 16x16 side by side. Red runs across a tile, green down it and blue from
// tile to tile, which makes 16 x 16 x 16 = 4096 entries.
TEST(LutStripTest, TheStripBecomesA16CubedVolumeWithGreenFromTheTopRow) {
    auto neutral = LoadStrip("Neutral");
    ASSERT_TRUE(neutral);
    auto volume = LutStrip::ToVolume(neutral->GetPixels32(), neutral->Width(), neutral->Height());
    ASSERT_TRUE(volume);
    ASSERT_EQ(volume->size(), 4096u);
    for (int k : {0, 5, 15})
        for (int j : {0, 7, 15})
            for (int i : {0, 3, 15}) {
                // Red is the fastest index: one step in green is 16 entries further on and one
                // step in blue 256.
                engine::Color32 c = (*volume)[i + 16 * j + 256 * k];
                // Sixteen levels spread over a byte are 17 apart, since 15 x 17 = 255.
                EXPECT_EQ(c.r, 17 * i);
                EXPECT_EQ(c.g, 17 * j);
                EXPECT_EQ(c.b, 17 * k);
            }
    // The index rule itself: (i, j, k) is column 16 k + i of row 15 - j counted from the bottom.
    std::vector<engine::Color32> strip(256 * 16);
    // Each pixel carries its own column in red and its row in green, so an entry of the volume
    // tells where it was read from.
    for (size_t p = 0; p < strip.size(); ++p) strip[p] = engine::Color32(p % 256, p / 256, 0, 255);
    auto marked = LutStrip::ToVolume(strip, 256, 16);
    ASSERT_TRUE(marked);
    // Entry (2, 3, 4) must come from column 16 x 4 + 2 = 66 and row 15 - 3 = 12.
    engine::Color32 v = (*marked)[2 + 16 * 3 + 256 * 4];
    EXPECT_EQ(v.r, 16 * 4 + 2);
    EXPECT_EQ(v.g, 15 - 3);

    EXPECT_FALSE(LutStrip::ToVolume(std::vector<engine::Color32>(128 * 8), 128, 8)) << "a smaller strip";
    // This strip has the right number of pixels, 4096, so a check of the count alone would let it
    // through.
    EXPECT_FALSE(LutStrip::ToVolume(std::vector<engine::Color32>(16 * 256), 16, 256)) << "a standing strip";
}

TEST_F(PostProcessMoxTest, TheTableIsConvertedOncePerPassAndFreedWithIt) {
    auto sunny = LoadStrip("Sunny");
    auto candy = LoadStrip("Candy");
    ASSERT_TRUE(sunny && candy);
    feature.settings.LUT = true;
    feature.settings.LutAmount = 0.7f;
    feature.settings.SourceLut = sunny.get();
    // The pass is held by the test and not by the feature, so that the test can choose the moment
    // it is destroyed.
    auto pass = std::make_unique<PostProcessMoxPass>(feature.settings, "alone");
    pass->Setup(engine::RenderTargetIdentifier::CameraTarget());
    test::Recorded(*pass, camera);
    // The reference does not keep the table alive: it turns false once the table is destroyed,
    // which is what the checks after the reset and the rebuild read.
    engine::Ref<engine::Texture3D> first = pass->Converted3D();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 16);
    EXPECT_EQ(first->Height(), 16);
    EXPECT_EQ(first->Depth(), 16);
    EXPECT_EQ(first->WrapMode(), engine::TextureWrap::Clamp);
    EXPECT_TRUE(material->IsKeywordEnabled("LUT"));
    EXPECT_FLOAT_EQ(MaterialFloat("_LutAmount"), 0.7f);
    // The material receives the converted 3D table, not the strip it was made from.
    EXPECT_EQ(material->GetTexture("_LutTex"), first.Get());
    test::Recorded(*pass, camera);
    EXPECT_EQ(pass->Converted3D(), first.Get()) << "same source, same table";
    pass.reset();
    EXPECT_FALSE(first) << "the discarded pass freed its table";

    Record();
    // Taken before the rebuild, while the old pass still owns the table. The candy strip gives the
    // new pass a table of its own.
    engine::Ref<engine::Texture3D> second = feature.Pass()->Converted3D();
    feature.settings.SourceLut = candy.get();
    Record();
    EXPECT_FALSE(second) << "a rebuild frees the old pass's table";
    EXPECT_TRUE(feature.Pass()->Converted3D());
}

// The grade is requested, yet a 128x8 strip yields no table, so the keyword must stay off and a
// warning must give the reason.
TEST_F(PostProcessMoxTest, AStripOfTheWrongSizeLeavesTheGradeOff) {
    engine::Texture2D small(128, 8);
    feature.settings.LUT = true;
    feature.settings.SourceLut = &small;
    Record();
    EXPECT_EQ(feature.Pass()->Converted3D(), nullptr);
    EXPECT_FALSE(material->IsKeywordEnabled("LUT"));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Warning, "not 256 x 16"));
    feature.settings.LUT = false;
    Record();
    EXPECT_FALSE(material->IsKeywordEnabled("LUT"));
}

TEST_F(PostProcessMoxTest, InstanceIsTheFirstFeatureThatQueuedItsPass) {
    // The test relies on no feature having been registered before it, so the instance must not
    // survive from an earlier test.
    ASSERT_EQ(PostProcessMox::Instance(), nullptr);
    {
        PostProcessMox later;
        later.Create();
        EXPECT_EQ(PostProcessMox::Instance(), nullptr) << "constructing or creating does not register";
        Record();
        EXPECT_EQ(PostProcessMox::Instance(), &feature);
        engine::ScriptableRenderer renderer;
        engine::RenderingData data;
        // The later feature queues its pass as usual, as the count below shows. It just does not
        // replace the instance already set.
        later.AddRenderPasses(renderer, data);
        EXPECT_EQ(PostProcessMox::Instance(), &feature) << "set once";
        ASSERT_EQ(renderer.Passes().size(), 1u);
    }
    // Destroying the later feature must not clear an instance that belongs to another one.
    EXPECT_EQ(PostProcessMox::Instance(), &feature);
}

TEST_F(PostProcessMoxTest, EditValuesRebuildsThePassFromItsFieldsEveryFrame) {
    EditValues& edit = *GetScene().CreateObject("Edit").AddComponent<EditValues>();
    // The component runs its frame with nothing to write to, and must cope with the missing
    // instance.
    Step();  // no instance yet: nothing happens
    EXPECT_FALSE(feature.settings.Vignette);

    RecordAgain();  // the feature queues its pass and becomes the instance
    ASSERT_EQ(PostProcessMox::Instance(), &feature);
    feature.settings.BloomAmount = 3;
    // The fields are filled from the feature first. Each frame writes every edited field back, so
    // values not taken over here would replace the feature's own.
    edit.TakeValuesFromFeature();
    EXPECT_FLOAT_EQ(edit.BloomAmount, 3);

    edit.Vignette = true;
    edit.VignetteAmount = 0.4f;
    // Kept only as an address to compare. The frame below replaces the pass, so this pointer must
    // not be followed afterwards.
    PostProcessMoxPass* before = feature.Pass();
    Step();
    EXPECT_TRUE(feature.settings.Vignette);
    EXPECT_FLOAT_EQ(feature.settings.VignetteAmount, 0.4f);
    EXPECT_EQ(feature.settings.blitMaterial.Get(), material.get()) << "the material is not an edited value";
    EXPECT_NE(feature.Pass(), before);
    // Recorded without Create(), so the value on the material comes from the pass that the
    // component rebuilt: 1 - 0.4 = 0.6.
    RecordAgain();
    EXPECT_FLOAT_EQ(MaterialFloat("_VignetteAmount"), 0.6f);
}
