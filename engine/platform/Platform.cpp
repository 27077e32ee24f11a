/*
 * Holds the platform kind, editor flag and data directory in the current engine context, so a new
 * context starts again as a desktop without editor or chosen directory. The data directory is
 * worked out at each call and not stored, so a change in the environment shows at once.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>

#include "engine/core/EngineContext.h"

namespace engine {

namespace {
struct PlatformState {
    RuntimePlatform running = RuntimePlatform::Desktop;
    bool editor = false;
    std::filesystem::path dataDirectory;
};
PlatformState& State() {
    return EngineContext::Current().Get<PlatformState>();
}
// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
// A variable that is set but empty counts as unset, so DataDirectory moves on to its next choice.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
}  // namespace

RuntimePlatform Platform::Running() {
    return State().running;
}
void Platform::SetRunning(RuntimePlatform platform) {
    State().running = platform;
}
bool Platform::IsMobile() {
    return State().running != RuntimePlatform::Desktop;
}

// The whole text must match apart from case: "iOS" is accepted, "ios " with a space is not.
std::optional<RuntimePlatform> Platform::Parse(std::string_view name) {
    std::string lower = Lower(name);
    if (lower == "desktop") return RuntimePlatform::Desktop;
    if (lower == "android") return RuntimePlatform::Android;
    if (lower == "ios") return RuntimePlatform::IOS;
    return std::nullopt;
}

std::string_view Platform::Name(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Desktop:
            return "desktop";
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IOS:
            return "ios";
    }
    // Reached only by a value outside the enum.
    return "desktop";
}

bool Platform::IsEditor() {
    return State().editor;
}
void Platform::SetEditor(bool editor) {
    State().editor = editor;
}

std::filesystem::path Platform::DataDirectory() {
    const PlatformState& s = State();
    if (!s.dataDirectory.empty()) return s.dataDirectory;
    if (const char* dir = NonEmptyEnv("SPLAT_DATA_DIR")) return dir;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "splatduel";
    if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local/share/splatduel";
    // With none of the variables set, the directory is relative to the working folder.
    return std::filesystem::path(".splatduel");
}

void Platform::SetDataDirectory(std::filesystem::path directory) {
    State().dataDirectory = std::move(directory);
}

}  // namespace engine
