#pragma once
#include "app/CommandLine.h"

namespace engine {
class Application;
}

namespace app {

/// Wires the engine's modules into an application the way the shipped game runs: platform settings from
/// the command line, then physics, tweens, window and rendering, audio, haptics and the UI text engine
/// (real drivers in a window, null ones headless), then every class content may name.
class GameBoot {
public:
    /// Applies the command line to the platform services of the application just made.
    static void ConfigurePlatform(const CommandLine& cmd);
    /// Installs every module into the application.
    static void InstallModules(engine::Application& app, const CommandLine& cmd);
    /// Renders with the project's pipeline asset (features and render scale from content), when it names one.
    static void UseRenderPipeline();
    /// True when InstallModules made a real window and GL context (false headless or when none could be had).
    static bool Draws();
    /// Loads the scene the game runs; false (with the reason on the log) when it cannot.
    static bool LoadScene(engine::Application& app, const CommandLine& cmd);
    /// Saves what must survive the run.
    static void Shutdown();

private:
    static inline bool drawing_ = false;
};

}  // namespace app
