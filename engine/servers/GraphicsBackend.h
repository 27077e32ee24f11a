#pragma once
#include <memory>

#include "engine/servers/RenderServer.h"
#include "engine/servers/WindowServer.h"

namespace engine {

/// A window server and the render server drawing into it, as a platform's drivers open them.
struct GraphicsBackend {
    std::unique_ptr<WindowServer> window;
    std::unique_ptr<RenderServer> render;
    /// True when a real window and GL context were made.
    bool real = false;
};

}  // namespace engine
