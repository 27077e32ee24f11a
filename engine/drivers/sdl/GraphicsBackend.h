#pragma once
#include <memory>

#include "engine/servers/RenderServer.h"
#include "engine/servers/WindowServer.h"

namespace engine {

/// A window server and the render server drawing into it.
struct GraphicsBackend {
    std::unique_ptr<WindowServer> window;
    std::unique_ptr<RenderServer> render;
    /// True when a real window and GL context were made.
    bool real = false;
};

/// The SDL window with a GL render server, or the null pair when headless (or, with a logged warning,
/// when no window or GL context can be had).
GraphicsBackend OpenGraphicsBackend(const WindowSettings& settings, bool headless);

}  // namespace engine
