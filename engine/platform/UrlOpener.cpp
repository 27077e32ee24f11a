/*
 * Filters links by scheme and hands the accepted ones to xdg-open in a process of its own. Open
 * asks IsAllowed first, then passes the argument vector to the launcher stored in the current
 * EngineContext, or to SpawnDetached when that launcher is empty.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
bool SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;  // a page starts no programs; the browser's drivers set a launcher
#else
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns. The array has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number, not -1. Success means that the process was created, not that the
    // link was opened.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reap the opener when it exits so it never lingers as a zombie; the game does not wait for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

// Gives the launcher a type of its own to be looked up by in the context.
struct LauncherSlot {
    UrlOpener::Launcher launcher;
};
UrlOpener::Launcher& CurrentLauncher() {
    return EngineContext::Current().Get<LauncherSlot>().launcher;
}

std::string LowerScheme(std::string_view url) {
    size_t colon = url.find(':');
    // Without a colon there is no scheme, and IsAllowed then refuses the link.
    if (colon == std::string_view::npos) return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme;
}

// Shown in warnings without control characters, so a hostile link cannot forge log lines.
std::string Printable(std::string_view url) {
    std::string out;
    // At most the first 200 bytes are shown.
    for (char c : url.substr(0, 200)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return out;
}
}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so that bytes from 0x80 up do not turn negative and count as
        // control characters.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string scheme = LowerScheme(url);
    std::string_view rest = url.substr(scheme.size() + (scheme.empty() ? 0 : 1));
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto" || scheme == "market") return !rest.empty();
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("[UrlOpener] Refused to open \"" + Printable(url) +
                     "\": only single http, https, mailto and market links are opened");
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool started = CurrentLauncher() ? CurrentLauncher()(argv) : SpawnDetached(argv);
    if (!started) Log::Warning("[UrlOpener] Could not start xdg-open for \"" + Printable(url) + "\"");
    return started;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    CurrentLauncher() = std::move(launcher);
}

}  // namespace engine
