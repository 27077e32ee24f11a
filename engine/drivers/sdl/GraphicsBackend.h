#pragma once
#include "engine/servers/GraphicsBackend.h"

namespace engine {

/// The SDL window with a GL render server, or the null pair when headless (or, with a logged warning,
/// when no window or GL context can be had).
GraphicsBackend OpenGraphicsBackend(const WindowSettings& settings, bool headless);

}  // namespace engine
