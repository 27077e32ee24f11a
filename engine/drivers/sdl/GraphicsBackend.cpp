/*
 * Pairs a window server with the render server that fits it: SDL with OpenGL, or the two null
 * servers when headless or when no window opens. Only the first pair sets `real`.
 */
#include "engine/drivers/sdl/GraphicsBackend.h"

#include "engine/core/Log.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/sdl/SdlWindowServer.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"

namespace engine {

GraphicsBackend OpenGraphicsBackend(const WindowSettings& settings, bool headless) {
    GraphicsBackend b;
    if (!headless) {
        auto window = std::make_unique<SdlWindowServer>();
        if (window->Open(settings)) {
            // Made after Open, because the render server needs a current GL context, and before
            // the move, which leaves `window` empty.
            b.render = std::make_unique<GlRenderServer>(window->IsGles());
            b.window = std::move(window);
            b.real = true;
            return b;
        }
        Log::Warning("[GraphicsBackend] No window could be opened; running without drawing");
    }
    auto window = std::make_unique<NullWindowServer>();
    window->Open(settings);
    b.window = std::move(window);
    b.render = std::make_unique<NullRenderServer>();
    return b;
}

}  // namespace engine
