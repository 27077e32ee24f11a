/*
 * Reads simulated screen margins from an environment variable and passes them to Screen, which
 * recomputes its safe area. Parsing is all or nothing, so a malformed value changes no margin.
 */
#include "engine/platform/SafeAreaInsets.h"

#include <stdlib.h>

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::optional<ScreenInsets> ParseSafeAreaInsets(std::string_view text) {
    float values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        auto [next, ec] = std::from_chars(at, end, values[i]);
        // The negated comparison also rejects NaN, which from_chars accepts as text; the upper
        // bound rejects infinity.
        if (ec != std::errc() || !(values[i] >= 0) || values[i] > 1e6f) return std::nullopt;
        at = next;
    }
    // Leftover text fails the whole value: "0,63,0,132px" stops at the "p".
    if (at != end) return std::nullopt;
    return ScreenInsets{values[0], values[1], values[2], values[3]};
}

void ApplySafeAreaInsetsFromEnvironment() {
    const char* text = getenv(SafeAreaInsetsVariable);
    // An empty variable counts as unset and gives no warning.
    if (!text || !*text) return;
    if (auto insets = ParseSafeAreaInsets(text)) {
        Screen::SetSafeAreaInsets(*insets);
        Log::Info(std::string("[Screen] Safe area inset by ") + text + " pixels (left, bottom, right, top)");
    } else {
        Log::Warning(std::string("[Screen] Ignoring ") + SafeAreaInsetsVariable + "=" + text +
                     ": want four non-negative pixel counts, LEFT,BOTTOM,RIGHT,TOP");
    }
}

}  // namespace engine
