#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// How a run of the game ends, as its exit code.
enum ExitCode : int {
    ExitNormal = 0,          ///< the game ended normally
    ExitStartupFailure = 1,  ///< something the run needs could not be had (scene, window, an output file)
    ExitUsage = 2,           ///< a bad command line or a bad script
    ExitScriptFailed = 3,    ///< a script expectation was not met
};

/// What the game was started with. Every option has a range; values outside it are usage errors.
struct CommandLine {
    bool headless = false;
    int width = 720;
    int height = 1280;
    int frames = -1;  // run until quit
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string platform;  // desktop, android, ios
    bool editor = false;
    std::string screenshot;
    std::string script;                      // file of timed input (engine/script/InputScript.h)
    std::string scene = "scenes/Duel.json";  // content path
    bool fullscreen = false;
    /// Seconds every frame advances game time by, windowed too; unset: the real frame time when windowed.
    std::optional<double> fixedDt;
    /// Frames per second at most; 0 uncaps, unset keeps the project's target.
    std::optional<int> maxFps;
    /// Swap with the display's refresh where the platform offers it.
    bool vsync = true;
    std::string frameLog;              // one line per frame: its number and frame time
    std::string recordShaderVariants;  // the shader variants compiled in the run, written at its end
    std::string traceEvents;           // every delivered event record as a JSON line
    std::string logFile;               // every log line at or above logLevel
    std::string logLevel = "info";
    int autoplay = 0;  // levels the game plays by itself
    bool stats = false;
    std::string analyticsEndpoint;  // http(s) address the analytics events are sent to

    /// Parses the arguments (without the program name). Returns nothing when the game should run;
    /// otherwise the exit code, after writing the help or version to `out` or the error to `err`.
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace app
