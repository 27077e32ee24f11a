#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentLocation.h"
#include "app/EventTrace.h"
#include "app/FrameLog.h"
#include "app/GameBoot.h"
#include "app/MilestoneLog.h"
#include "app/RunLog.h"
#include "app/ScriptHooks.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/script/ScriptRunner.h"
#include "game/autoplay/Autoplayer.h"
#include "game/diagnostics/StatsOverlay.h"

namespace {

/// The script named on the command line, connected to the game; nullptr without one. A bad script fills
/// `error`.
std::unique_ptr<engine::ScriptRunner> LoadScript(const app::CommandLine& cmd,
                                                 std::optional<app::ScriptHooks>& hooks, std::string& error) {
    if (cmd.script.empty()) return nullptr;
    auto script = engine::InputScript::Load(cmd.script, error);
    if (!script) return nullptr;
    auto runner = std::make_unique<engine::ScriptRunner>(std::move(*script));
    hooks.emplace(*runner);
    error = runner->CheckRaisedEvents();
    if (error.empty()) return runner;
    hooks.reset();
    return nullptr;
}

/// The outputs a run was asked for besides the game itself; each must be written, or the run fails.
struct RunOutputs {
    app::FrameLog frameLog;
    app::EventTrace trace;

    bool Open(const app::CommandLine& cmd, engine::Application& application, std::string& error) {
        if (!cmd.frameLog.empty() && !frameLog.Open(cmd.frameLog, application, error)) return false;
        if (!cmd.traceEvents.empty() && !trace.Open(cmd.traceEvents, error)) return false;
        return true;
    }
    /// Closes every file; false (logged) when one was not written in full.
    bool Close(const app::CommandLine& cmd) {
        bool ok = true;
        if (!frameLog.Close()) ok = Failed("the frame log " + cmd.frameLog);
        if (!trace.Close()) ok = Failed("the event trace " + cmd.traceEvents);
        return ok;
    }
    static bool Failed(const std::string& what) {
        engine::Log::Error(what + " could not be written in full");
        return false;
    }
};

/// Writes the last frame for --screenshot; false (logged) when nothing was drawn or the file was not written.
bool WriteExitScreenshot(const std::string& path, int framesRun) {
    engine::RenderModule* render = engine::RenderModule::Current();
    if (!render || framesRun == 0) {
        engine::Log::Error("No frame was drawn, so no screenshot was written to " + path);
        return false;
    }
    if (!render->Pipeline().SaveScreenshot(path)) {
        engine::Log::Error("The screenshot could not be written to " + path);
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

/// How many GL programs the driver made while loading and during play (none, when the variant list is
/// complete), and the variants to list when asked to record them.
void ReportShaderPrograms(const app::CommandLine& cmd, const engine::ProgramCounts& loaded) {
    const engine::ProgramCounts now = engine::Graphics::Server().ProgramsMade();
    engine::Log::Info(engine::Format(
        "Shader programs: {0} compiled and {1} from the program cache while loading, {2} compiled and {3} "
        "from the cache during play; {4} shader variants first used during play",
        loaded.compiled, loaded.fromCache, now.compiled - loaded.compiled, now.fromCache - loaded.fromCache,
        engine::ShaderVariantCollection::CompiledDuringPlay()));
    if (cmd.recordShaderVariants.empty()) return;
    if (engine::ShaderVariantCollection::Save(cmd.recordShaderVariants,
                                              engine::ShaderVariantCollection::Recorded()))
        engine::Log::Info("Shader variants written to " + cmd.recordShaderVariants);
    else
        engine::Log::Error("The shader variants could not be written to " + cmd.recordShaderVariants);
}

engine::ApplicationSettings SettingsOf(const app::CommandLine& cmd) {
    engine::ApplicationSettings settings;
    settings.headless = cmd.headless;
    settings.width = cmd.width;
    settings.height = cmd.height;
    settings.seed = cmd.seed;
    if (cmd.fixedDt) {
        settings.headlessFrameDelta = static_cast<float>(*cmd.fixedDt);
        settings.fixedFrameDelta = true;
    }
    return settings;
}

/// Runs the game in its application once the command line is known; the exit code.
int RunGame(engine::Application& application, const app::CommandLine& cmd, engine::ScriptRunner* runner) {
    // What must survive the run is saved before the application (and its preference store) goes, on
    // every way out.
    struct SaveAtExit {
        ~SaveAtExit() { app::GameBoot::Shutdown(); }
    } saveAtExit;
    app::GameBoot::InstallModules(application, cmd);
    if (!cmd.screenshot.empty() && !app::GameBoot::Draws()) {
        engine::Log::Error(
            "--screenshot needs a picture, but no window or GL context could be had "
            "(SDL_VIDEODRIVER=offscreen draws with Mesa without a display)");
        return app::ExitStartupFailure;
    }
    engine::Log::Info(std::string("Splat Duel starting") + (cmd.headless ? " (headless)" : "") +
                      ", content from " + engine::AppInfo::DefaultProjectFile().parent_path().string());
    RunOutputs outputs;
    std::string error;
    if (!outputs.Open(cmd, application, error)) {
        engine::Log::Error(error);
        return app::ExitStartupFailure;
    }
    app::MilestoneLog milestones;
    if (!app::GameBoot::LoadScene(application, cmd)) return app::ExitStartupFailure;
    if (cmd.stats) StatsOverlay::Toggle(application.GetScene());
    engine::ShaderVariantCollection::BeginPlay();
    const engine::ProgramCounts loaded = engine::Graphics::Server().ProgramsMade();

    std::unique_ptr<Autoplayer> autoplayer;
    int frames = cmd.frames;
    if (cmd.autoplay > 0) {
        const char* settingsPath = "resources/Autoplay/Autoplayer.json";
        auto* play = engine::AssetDatabase::Load<AutoplaySettings>(settingsPath, &error);
        if (!play) {
            engine::Log::Error(std::string("[Autoplay] ") + settingsPath + ": " + error);
            return app::ExitStartupFailure;
        }
        autoplayer = std::make_unique<Autoplayer>(*play, cmd.autoplay, cmd.seed.value_or(1));
        autoplayer->Attach(application);
    } else if (runner) {
        runner->SetDraws(app::GameBoot::Draws());
        runner->Attach(application);
        // A headless run ends with its script unless a frame count says otherwise.
        runner->SetQuitWhenDone(cmd.headless && frames < 0);
    } else if (frames < 0 && cmd.headless) {
        frames = 600;  // a headless run without --frames still ends
    }
    int exitCode = application.Run(frames);
    ReportShaderPrograms(cmd, loaded);
    if (runner) exitCode = runner->Finish(exitCode);
    // A frame count given with --autoplay cuts the play short on purpose.
    if (autoplayer && autoplayer->LevelsFinished() < cmd.autoplay && cmd.frames < 0) {
        engine::Log::Error(engine::Format("[Autoplay] The run ended after {0} of {1} levels",
                                          autoplayer->LevelsFinished(), cmd.autoplay));
        if (exitCode == 0) exitCode = app::ExitStartupFailure;
    }
    bool written = outputs.Close(cmd);
    if (!cmd.screenshot.empty())
        written = WriteExitScreenshot(cmd.screenshot, frames == 0 ? 0 : 1) && written;
    if (!written && exitCode == 0) exitCode = app::ExitStartupFailure;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    app::FrameLog::MarkProgramStart();
    app::ContentLocation::Find(argc > 0 ? argv[0] : "");
    engine::AppInfo::Load(engine::AppInfo::DefaultProjectFile());
    app::CommandLine cmd;
    if (auto code = cmd.Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
        return *code;

    app::RunLog log;
    std::string error;
    if (!log.Open(cmd.logLevel, cmd.logFile, error)) {
        std::cerr << "splatduel: " << error << "\n";
        return app::ExitStartupFailure;
    }
    // Everything from here on (platform settings, the script's subscriptions) lives in the application's
    // engine context.
    engine::Application application(SettingsOf(cmd));
    std::optional<app::ScriptHooks> hooks;
    std::unique_ptr<engine::ScriptRunner> runner = LoadScript(cmd, hooks, error);
    if (!error.empty()) {
        engine::Log::Error(error);
        return app::ExitUsage;
    }
    app::GameBoot::ConfigurePlatform(cmd);
    // Without a display a window can still be had offscreen on Mesa: the game draws rather than running
    // silently without a picture.
    if (!cmd.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Log::Info("No display: drawing offscreen on Mesa (SDL_VIDEODRIVER=offscreen)");
    }
    int exitCode = RunGame(application, cmd, runner.get());
    if (log.WriteFailed() && exitCode == 0) {
        std::cerr << "splatduel: the log " << cmd.logFile << " could not be written in full\n";
        exitCode = app::ExitStartupFailure;
    }
    return exitCode;
}
