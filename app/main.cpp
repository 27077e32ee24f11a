#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/ScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/script/ScriptRunner.h"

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

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cmd;
    std::string error;
    if (!cmd.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::CommandLine::Usage());
        return 2;
    }
    std::optional<app::ScriptHooks> hooks;
    std::unique_ptr<engine::ScriptRunner> runner = LoadScript(cmd, hooks, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    app::GameBoot::ConfigurePlatform(cmd);

    engine::ApplicationSettings settings;
    settings.headless = cmd.headless;
    settings.width = cmd.width;
    settings.height = cmd.height;
    settings.seed = cmd.seed;
    int exitCode = 0;
    {
        engine::Application application(settings);
        app::GameBoot::InstallModules(application, cmd);
        engine::Log::Info(std::string("Splat Duel starting") + (cmd.headless ? " (headless)" : ""));
        if (!app::GameBoot::LoadScene(application, cmd)) return 1;
        int frames = cmd.frames;
        if (runner) {
            runner->Attach(application);
            // A headless run ends with its script unless a frame count says otherwise.
            runner->SetQuitWhenDone(cmd.headless && frames < 0);
        } else if (frames < 0 && cmd.headless) {
            frames = 600;  // a headless run without --frames still ends
        }
        exitCode = application.Run(frames);
        if (runner) exitCode = runner->Finish(exitCode);
    }
    app::GameBoot::Shutdown();
    return exitCode;
}
