#include "app/CommandLine.h"

#include <charconv>

#include "sdk/analytics/LocalAnalyticsSdk.h"

namespace app {

namespace {
bool ToInt(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: splatduel [--headless] [--frames N] [--size WxH] [--fullscreen] [--seed N]\n"
           "                 [--data-dir DIR] [--platform desktop|android|ios] [--editor]\n"
           "                 [--screenshot FILE.png] [--scene CONTENT_PATH] [--script FILE]\n"
           "                 [--analytics-endpoint http(s)://HOST/PATH]\n"
           "--script FILE plays timed input, one command a line (# comments):\n"
           "  wait SECONDS | frames N | tap X Y | press X Y | release X Y | hold X Y SECONDS | tapui NAME\n"
           "  screenshot FILE.png | expect-log TEXT | expect-event NAME [COUNT] | raise NAME | quit [CODE]\n"
           "  (pixels from the bottom-left; a failed expectation ends the run with exit code 3)\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless")
            headless = true;
        else if (a == "--editor")
            editor = true;
        else if (a == "--fullscreen")
            fullscreen = true;
        else if (a == "--frames") {
            if (!value(v) || !ToInt(v, n) || n < 0)
                return error.empty() ? (error = "bad --frames: " + v, false) : false;
            frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v) || !ToInt(v, n) || n < 0 || n > 0xFFFFFFFFll)
                return error.empty() ? (error = "bad --seed: " + v, false) : false;
            seed = static_cast<uint32_t>(n);
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "bad --size (want WxH, e.g. 720x1280): " + v;
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--platform") {
            if (!value(platform)) return false;
            if (platform != "desktop" && platform != "android" && platform != "ios") {
                error = "bad --platform (desktop, android or ios): " + platform;
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--script") {
            if (!value(script)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--analytics-endpoint") {
            if (!value(analyticsEndpoint)) return false;
            if (!sdk::analytics::LocalAnalyticsSdk::IsValidEndpoint(analyticsEndpoint)) {
                error = "bad --analytics-endpoint (an http or https address without blanks)";
                return false;
            }
        } else {
            error = "unknown argument: " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
