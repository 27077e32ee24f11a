#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    app::CommandLine cmd;
    std::string error;
    if (!cmd.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::CommandLine::Usage());
        return 2;
    }
    engine::ApplicationSettings settings;
    settings.headless = cmd.headless;
    settings.width = cmd.width;
    settings.height = cmd.height;
    settings.seed = cmd.seed;
    engine::Application application(settings);
    engine::Log::Info("Splat Duel starting" + std::string(cmd.headless ? " (headless)" : ""));
    int frames = cmd.frames;
    if (frames < 0 && cmd.headless) frames = 600;
    return application.Run(frames);
}
