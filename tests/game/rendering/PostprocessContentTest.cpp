// The shipped render pipeline data: both features and their settings load through reflection.
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EngineContext.h"
#include "engine/render/RenderPipelineAsset.h"
#include "game/GameTypes.h"
#include "game/rendering/MobilePostprocessingRendererFeature.h"
#include "game/rendering/PostProcessMox.h"

// Loads the duel's render pipeline and the two post-processing features by path, then checks
// settings read from their JSON. The types are registered before the first load, and the ASSERTs
// on the loaded pointers end the test before a null one is dereferenced.
TEST(PostprocessContentTest, ThePipelineAndBothFeaturesLoadFromContent) {
    engine::EngineContext context;  // what it loads goes with it
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    auto* pipeline = engine::AssetDatabase::Load<engine::RenderPipelineAsset>("rendering/DuelPipeline.json");
    ASSERT_TRUE(pipeline);
    // Any other count ends the test, because element 0 is read next and an empty list has none.
    ASSERT_EQ(pipeline->Features().size(), 1u);
    // The cast gives null for a feature of another type, so this checks which feature the pipeline
    // holds.
    EXPECT_TRUE(dynamic_cast<PostProcessMox*>(pipeline->Features()[0].Get()))
        << "the duel uses the second feature";

    auto* mox = engine::AssetDatabase::Load<PostProcessMox>("rendering/PostProcessMox.json");
    ASSERT_TRUE(mox);
    EXPECT_TRUE(mox->settings.blitMaterial);
    EXPECT_TRUE(mox->settings.SourceLut);
    EXPECT_TRUE(mox->settings.LUT);
    EXPECT_EQ(mox->settings.Event, engine::RenderPassEvent::AfterRenderingTransparents);

    auto* mobile = engine::AssetDatabase::Load<MobilePostprocessingRendererFeature>(
        "rendering/MobilePostprocessing.json");
    ASSERT_TRUE(mobile);
    EXPECT_TRUE(mobile->postprocessMaterial);
    EXPECT_TRUE(mobile->settings.bloomSettings.enabled);
    EXPECT_EQ(mobile->settings.bloomSettings.quality, BloomQuality::Low);
    EXPECT_TRUE(mobile->settings.vignetteSettings.enabled);
    EXPECT_FLOAT_EQ(mobile->settings.vignetteSettings.radius, 0.55f);
}
