#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempDirectory.h"

namespace test {

/// A headless world for one test: an application on null servers, a fixed frame delta (1/60 s by
/// default), a seeded random generator and a capture of the log. Modules a test needs are installed into
/// `App()` in the test's SetUp (physics, tweens, rendering ...). Each test runs in an engine context of
/// its own, made with the fixture (so members that subscribe to event channels when they are made hear
/// the world) and ended after TearDown: every test starts from fresh state (time, input, screen,
/// platform, caches, event channels, saved sets). A world made again in the test (MakeWorld) is a new
/// application in the same test context, with its own clock. What the test saves goes to a temporary data
/// directory of its own, never the player's.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { engine::Platform::SetDataDirectory(data_.Path()); }
    void SetUp() override { MakeWorld({}); }
    void TearDown() override {
        app_.reset();
        context_.reset();  // files the state writes (preferences) are complete before TearDown returns
    }

    /// Replaces the world with one built from other settings.
    void MakeWorld(engine::ApplicationSettings settings) {
        app_.reset();
        settings.headless = true;
        if (!settings.seed) settings.seed = 12345u;
        app_ = std::make_unique<engine::Application>(settings, *context_);
    }

    /// The program ends and starts again on the same data directory: the application ends, then its
    /// engine context (the preferences are written; every state, cache and event channel goes), and a
    /// new context begins; a later MakeWorld starts the new program. What subscribed to events before
    /// (fixture members) belongs to the old context and hears nothing any more.
    void RestartProgram() {
        app_.reset();
        const std::filesystem::path data = engine::Platform::DataDirectory();
        context_.reset();
        context_.emplace();
        engine::Platform::SetDataDirectory(data);
    }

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
    TempDirectory data_;  // outlives the context, which writes the preferences when it ends
    std::optional<engine::EngineContext> context_{
        std::in_place};  // made before the deriving fixture's members
    std::unique_ptr<engine::Application> app_;
};

}  // namespace test
