#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    app::CommandLine cmd;
    std::string error;
    if (!cmd.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::CommandLine::Usage());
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
        if (frames < 0 && cmd.headless) frames = 600;  // a headless run without --frames still ends
        exitCode = application.Run(frames);
    }
    app::GameBoot::Shutdown();
    return exitCode;
}
