// The frame-rate average and the one check, 3 seconds in, that may lower the render scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/scene/Scene.h"
#include "game/rendering/SettingsController.h"
#include "tests/game/gameplay/FieldSetter.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr float SlowScale = 0.6f;

class SettingsControllerTest : public test::WorldTest {
protected:
    /// A controller on a fresh world whose frames last `frameSeconds`.
    SettingsController& MakeController(float minFps, float frameSeconds) {
        engine::ApplicationSettings settings;
        settings.headlessFrameDelta = frameSeconds;
        MakeWorld(settings);
        asset = std::make_shared<engine::RenderPipelineAsset>();
        auto& controller = *GetScene().CreateObject("Settings").AddComponent<SettingsController>();
        test::SetField(controller, "_settings", engine::Ref<engine::RenderPipelineAsset>(asset.get()));
        test::SetField(controller, "_FPSMinValue", minFps);
        test::SetField(controller, "_rendererScaleFixedValue", SlowScale);
        return controller;
    }
    /// Runs frames until `seconds` of game time have passed since the world was made.
    void RunUntil(double seconds) {
        while (engine::Time::TimeSinceStart() + 1e-6 < seconds) Step();
    }

    std::shared_ptr<engine::RenderPipelineAsset> asset;
};

}  // namespace

TEST_F(SettingsControllerTest, ASlowDeviceIsScaledDownOnceAtThreeSeconds) {
    const struct {
        const char* name;
        float frameSeconds, minFps, expectedScale;
    } cases[] = {{"60 fps against 50", 1 / 60.0f, 50, 1},
                 {"30 fps against 50", 1 / 30.0f, 50, SlowScale},
                 {"20 fps against 20: the start-up estimate is too high", 1 / 20.0f, 20, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeController(c.minFps, c.frameSeconds);
        RunUntil(2.9);
        EXPECT_FLOAT_EQ(asset->renderScale, 1) << "nothing before the check";
        RunUntil(3.2);
        EXPECT_FLOAT_EQ(asset->renderScale, c.expectedScale);
    }
}

TEST_F(SettingsControllerTest, ADeviceThatSlowsDownOnlyAfterThreeSecondsIsNeverScaled) {
    SettingsController& controller = MakeController(50, 1 / 60.0f);
    RunUntil(3.5);
    for (int i = 0; i < 200; ++i) App().RunFrame(0.1f);  // 10 fps from now on
    EXPECT_LT(controller.FramesPerSecond(), 15);
    EXPECT_FLOAT_EQ(asset->renderScale, 1);
}

TEST_F(SettingsControllerTest, TheAverageStartsAtZeroAndOverestimatesEarlyOn) {
    SettingsController& controller = MakeController(1, 1 / 30.0f);
    RunUntil(3.0);
    // After 90 frames of 1/30 s the average has reached 1 - 0.97^90 of the true duration.
    const double expected = 30 / (1 - std::pow(0.97, 90));
    EXPECT_NEAR(controller.FramesPerSecond(), expected, 0.05);
    EXPECT_NEAR(controller.FramesPerSecond() / 30, 1.07, 0.01) << "about 7 % too high";
}

TEST_F(SettingsControllerTest, TheAverageMeasuresRealTimeWhateverTheTimeScale) {
    SettingsController& controller = MakeController(1, 1 / 30.0f);
    engine::Time::SetTimeScale(0.25f);
    for (int i = 0; i < 400; ++i) Step();
    EXPECT_NEAR(controller.FramesPerSecond(), 30, 0.1);
    // A paused game says nothing about frame durations and must not poison the average.
    engine::Time::SetTimeScale(0);
    Step(10);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(std::isfinite(controller.FramesPerSecond()));
    EXPECT_NEAR(controller.FramesPerSecond(), 30, 0.1);
}

TEST_F(SettingsControllerTest, ARateExactlyAtTheMinimumKeepsTheScale) {
    // Learn the estimate the check sees, from a run whose minimum always lowers the scale.
    SettingsController* controller = &MakeController(1e9f, 1 / 40.0f);
    while (asset->renderScale == 1) Step();
    const float atCheck = controller->FramesPerSecond();

    controller = &MakeController(atCheck, 1 / 40.0f);
    RunUntil(4);
    EXPECT_FLOAT_EQ(asset->renderScale, 1) << "equal is not below";

    controller = &MakeController(std::nextafter(atCheck, 1e9f), 1 / 40.0f);
    RunUntil(4);
    EXPECT_FLOAT_EQ(asset->renderScale, SlowScale) << "one step above the estimate lowers it";
}
