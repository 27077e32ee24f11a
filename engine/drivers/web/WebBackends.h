#pragma once
#include <memory>

#include "engine/servers/GraphicsBackend.h"
#include "engine/servers/HapticsServer.h"

namespace engine {

// The browser's drivers, under the names the desktop's have (engine/drivers/sdl/GraphicsBackend.h,
// engine/drivers/sdl_haptics/SdlHapticsServer.h): the boot includes one set or the other.

/// The page's canvas (WebGL 2) with the GL render server, or the null pair when headless or without
/// WebGL 2. Also hands the frame loop to the browser's animation frames and opens links in a new tab.
GraphicsBackend OpenGraphicsBackend(const WindowSettings& settings, bool headless);

/// The recording null server: the Vibration API only buzzes, and the game's haptics are patterns.
std::unique_ptr<HapticsServer> CreateHapticsServer();

}  // namespace engine
