/*
 * Fills the CommandLine members from the argument list by binding them to CLI11 options, so an
 * option that is not given leaves its member at the default. Single values are checked by
 * validators while CLI11 parses; combinations of options are checked afterwards. Two options go
 * through locals: --size is split into width and height by its validator, and --seed is copied
 * over at the end. File and scene names are taken as plain text here, without a look at the disk.
 * The members count only when Parse returns nothing, since a refused command line can leave some
 * already set.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/platform/AppInfo.h"
#include "sdk/analytics/LocalAnalyticsSdk.h"

namespace app {

namespace {

// These bounds build the --size error message, but the option's help text spells them out as plain
// words, so a change here needs one there too.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

/// "WxH" with both sides in range, or an error message (CLI11 validators return empty on success).
std::string ReadSize(const std::string& text, int& width, int& height) {
    // Built before any check because each way of failing returns this same text.
    const std::string bad = "want WxH with sides from " + std::to_string(kMinSide) + " to " +
                            std::to_string(kMaxSide) + ", e.g. 720x1280";
    // The first x splits the text: "720x1280" gives "720" and "1280". In "720x1280x2" the second
    // part is "1280x2", which fails the whole-number check below.
    size_t x = text.find('x');
    if (x == std::string::npos) return bad;
    // True only when the entire piece is a number within the bounds. from_chars stops at the first
    // character it cannot use, so the end pointer is what rejects "720px"; an empty piece, as in
    // "720x", or a number too large for int comes back as an error code.
    auto whole = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= kMinSide && out <= kMaxSide;
    };
    // Parsed into locals so that a good width with a bad height, as in "720x10", changes neither
    // output.
    int w = 0, h = 0;
    if (!whole(std::string_view(text).substr(0, x), w) || !whole(std::string_view(text).substr(x + 1), h))
        return bad;
    width = w;
    height = h;
    return {};
}

/// The exit codes, for the end of --help.
const char* kExitCodes =
    "Exit codes: 0 normal end, 1 failure at start-up (scene, window or an output that was not written),\n"
    "2 bad usage (command line or script), 3 a script expectation failed.\n"
    "Scripts: see the README (commands wait, frames, tap, press, release, hold, tapui, wait-event,\n"
    "wait-for, screenshot, dump-ui, expect-log, expect-event, expect-text, raise, quit).\n";

/// A range check whose bounds the option's own description states (the help keeps one line per option).
template <class T>
CLI::Validator Range(T min, T max) {
    return CLI::Range(min, max).description("");
}
/// A number that is one: a range check alone lets "nan" through (every comparison with it is false).
CLI::Validator Finite() {
    // The end pointer check refuses trailing text: "0.5s" parses as 0.5 but stops at the s.
    // from_chars also reads "inf" as a valid double, which isfinite turns away.
    return CLI::Validator(
        [](std::string& text) {
            double value = 0;
            auto r = std::from_chars(text.data(), text.data() + text.size(), value);
            bool ok = r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(value);
            return ok ? std::string() : "not a number: " + text;
        },
        "", "finite");
}
// The match is exact, including case, so "Info" is not accepted for "info".
CLI::Validator Member(std::vector<std::string> names) {
    return CLI::IsMember(std::move(names)).description("");
}

}  // namespace

// Nothing is reset first, so a second call on the same object keeps what the first one set
// wherever an option is absent.
std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) {
    CLI::App cli(engine::AppInfo::ProductName() + ": a 3D throwing duel", "splatduel");
    cli.get_formatter()->column_width(36);
    cli.footer(kExitCodes);
    cli.set_version_flag("--version", engine::AppInfo::ProductName() + " " + engine::AppInfo::Version());

    cli.add_flag("--headless", headless, "Run without a window, renderer or sound (tests, soak runs)");
    // Only gives CLI11 something to bind to; the validator below writes the parsed sides straight
    // into width and height.
    std::string size;
    cli.add_option("--size", size, "Window size in pixels, sides 64 to 8192 (default 720x1280)")
        ->type_name("WxH")
        ->check(
            CLI::Validator([this](std::string& text) { return ReadSize(text, width, height); }, "", "size"));
    cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles it)");
    // The range starts at 0, so the default of -1 cannot be typed and keeps its meaning of no
    // limit.
    cli.add_option("--frames", frames, "Stop after N frames (0 to 10^9)")
        ->type_name("N")
        ->check(Range(0, 1000000000));
    // Wider than the seed itself, so that 4294967296 is still read as a number and then refused by
    // the range check.
    int64_t seedValue = 0;
    auto* seedOption =
        cli.add_option("--seed", seedValue, "Seed the random generator, 0 to 4294967295 (repeatable runs)")
            ->type_name("N")
            ->check(Range(int64_t{0}, int64_t{0xFFFFFFFF}));
    cli.add_option("--fixed-dt", fixedDt,
                   "Every frame advances game time by exactly SECONDS (0.001 to 1), windowed too")
        ->type_name("SECONDS")
        ->check(Finite())
        ->check(Range(0.001, 1.0));
    // Bound to an optional because 0 is a real choice: GameBoot::InstallModules falls back to the
    // project's rate only when this is unset, and a given 0 also turns vsync off there.
    cli.add_option("--max-fps", maxFps,
                   "Frames per second at most, 0 to 1000; 0 = uncapped, no vsync (default: the project's)")
        ->type_name("N")
        ->check(Range(0, 1000));
    // CLI11 turns the word into the bool; the member check narrows the spellings to these two, so
    // "true" or "1" is a usage error.
    cli.add_option("--vsync", vsync, "Swap with the display's refresh where it is offered (default on)")
        ->type_name("on|off")
        ->check(Member({"on", "off"}));
    cli.add_option("--data-dir", dataDir, "Where saves go (default $XDG_DATA_HOME/splatduel)")
        ->type_name("DIR");
    cli.add_option("--platform", platform, "Behave as on that platform")
        ->type_name("desktop|android|ios")
        ->check(Member({"desktop", "android", "ios"}));
    cli.add_flag("--editor", editor, "Run as in the editor (developer tools)");
    cli.add_option("--scene", scene, "Content path of the scene to run (default scenes/Duel.json)")
        ->type_name("PATH");
    cli.add_option("--screenshot", screenshot,
                   "Write the last frame to the PNG file on exit (needs a window)")
        ->type_name("FILE.png");
    cli.add_option("--script", script, "Play timed input from FILE, at most 1 MiB (see the README)")
        ->type_name("FILE");
    cli.add_option("--autoplay", autoplay, "The game plays itself for N levels (1 to 10^6), then ends")
        ->type_name("N")
        ->check(Range(1, 1000000));
    cli.add_option("--trace-events", traceEvents, "Write every delivered event as one JSON line to FILE")
        ->type_name("FILE");
    cli.add_option("--record-shader-variants", recordShaderVariants,
                   "Write the shader variants the run compiled to FILE (the list loading compiles ahead)")
        ->type_name("FILE");
    cli.add_option("--frame-log", frameLog, "Write one line per frame (number, frame time in ms) to FILE")
        ->type_name("FILE");
    cli.add_option("--log", logFile, "Also write the log to FILE")->type_name("FILE");
    cli.add_option("--log-level", logLevel, "The least level logged (default info)")
        ->type_name("info|warning|error")
        ->check(Member({"info", "warning", "error"}));
    // The SDK's own rule decides what is accepted, and GameBoot::ConfigurePlatform later hands the
    // address to that same SDK.
    cli.add_option("--analytics-endpoint", analyticsEndpoint,
                   "Send the analytics events to this http(s) address")
        ->type_name("URL")
        ->check(CLI::Validator(
            [](std::string& url) {
                return sdk::analytics::LocalAnalyticsSdk::IsValidEndpoint(url)
                           ? std::string()
                           : "want an http or https address without blanks";
            },
            "", "endpoint"));
    cli.add_flag("--stats", stats, "Show the stats overlay (frame times, fps, draw calls, bodies, tweens)");

    // For example {"--frames", "5"} becomes {"5", "--frames"}, and the parser takes its next
    // argument from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    // CLI11 reports help and version by exceptions that also derive from ParseError, so their
    // handlers must stand before the general one; otherwise --help would end as bad usage.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return ExitNormal;
    } catch (const CLI::CallForVersion&) {
        out << cli.version() << "\n";
        return ExitNormal;
    } catch (const CLI::ParseError& e) {
        err << "splatduel: " << e.what() << "\nRun splatduel --help for the options.\n";
        return ExitUsage;
    }
    // The count tells "--seed 0" from no seed at all, which stays unset. The range check has
    // already limited the value to 32 bits, so the cast loses nothing.
    if (seedOption->count()) seed = static_cast<uint32_t>(seedValue);
    if (headless && !screenshot.empty()) {
        err << "splatduel: --headless draws nothing, so there is no picture for --screenshot; run with a "
               "window "
               "(SDL_VIDEODRIVER=offscreen draws without a display)\n";
        return ExitUsage;
    }
    // A given --autoplay is at least 1, so 0 can only mean that the option was absent.
    if (autoplay > 0 && !script.empty()) {
        err << "splatduel: --autoplay and --script both play the game; use one\n";
        return ExitUsage;
    }
    return std::nullopt;
}

}  // namespace app
