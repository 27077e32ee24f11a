#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace test {

/// A headless world for one test: an application on null servers, a fixed frame delta (1/60 s by
/// default), a seeded random generator and a capture of the log. Modules a test needs are installed into
/// `App()` in the test's SetUp (physics, tweens, rendering ...).
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { MakeWorld({}); }
    void TearDown() override { app_.reset(); }

    /// Replaces the world with one built from other settings.
    void MakeWorld(engine::ApplicationSettings settings) {
        app_.reset();
        settings.headless = true;
        if (!settings.seed) settings.seed = 12345u;
        app_ = std::make_unique<engine::Application>(settings);
    }

    /// Ends the world (its application and scene) before the test does; a later MakeWorld starts another.
    void EndWorld() { app_.reset(); }

    engine::Application& App() { return *app_; }
    engine::Scene& GetScene() { return app_->GetScene(); }
    /// Runs n frames.
    void Step(int frames = 1) { app_->RunFrames(frames); }
    /// Runs frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds) {
        int frames = static_cast<int>(seconds / app_->Settings().headlessFrameDelta + 0.5f);
        Step(frames < 1 ? 1 : frames);
    }
    engine::LogCapture& Log() { return log_; }

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace test
