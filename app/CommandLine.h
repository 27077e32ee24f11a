#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the game was started with.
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
    std::string analyticsEndpoint;  // http(s) address the analytics events are sent to

    /// Parses argv; on a bad argument fills `error` and returns false.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace app
