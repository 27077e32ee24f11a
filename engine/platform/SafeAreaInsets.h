#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/Screen.h"

namespace engine {

/// Environment variable naming simulated safe-area insets: "LEFT,BOTTOM,RIGHT,TOP" in pixels, e.g.
/// SPLAT_SAFE_AREA_INSETS=0,63,0,132 for a phone with a notch and a gesture bar.
inline constexpr const char* SafeAreaInsetsVariable = "SPLAT_SAFE_AREA_INSETS";

/// Four comma-separated non-negative numbers; nothing for any other text.
std::optional<ScreenInsets> ParseSafeAreaInsets(std::string_view text);

/// Applies the insets the environment names, if any (a malformed value is ignored with a warning).
void ApplySafeAreaInsetsFromEnvironment();

}  // namespace engine
