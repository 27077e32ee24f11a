/*
 * Supplies the browser's window, render and haptics servers. OpenGraphicsBackend installs the
 * frame loop and the link opener first, in headless runs too, and then tries a canvas, falling
 * back to the null pair. Haptics are always the null server here.
 */
#include "engine/drivers/web/WebBackends.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/drivers/web/WebFrameLoop.h"
#include "engine/drivers/web/WebWindowServer.h"
#include "engine/platform/UrlOpener.h"
#include "engine/servers/null/NullHapticsServer.h"
#include "engine/servers/null/NullRenderServer.h"
#include "engine/servers/null/NullWindowServer.h"

namespace engine {

namespace {
// Links open in a new tab, never with access back to the game's page (so window.open tells nothing of
// whether the browser let it open).
EM_JS(void, splat_open_link, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });
}  // namespace

GraphicsBackend OpenGraphicsBackend(const WindowSettings& settings, bool headless) {
    WebFrameLoop::Install();
    UrlOpener::SetLauncher([](const std::vector<std::string>& argv) {
        // The link is the last argument, after at least one other entry, so a shorter list is
        // refused. True means only that the browser was asked.
        if (argv.size() < 2) return false;
        splat_open_link(argv.back().c_str());
        return true;
    });
    GraphicsBackend b;
    if (!headless) {
        auto window = std::make_unique<WebWindowServer>();
        if (window->Open(settings)) {
            // The GL render server is created only after the canvas has opened, and real is set
            // only on this path.
            b.render = std::make_unique<GlRenderServer>(true);
            b.window = std::move(window);
            b.real = true;
            return b;
        }
        Log::Warning("[GraphicsBackend] No WebGL 2 canvas; running without drawing");
    }
    auto window = std::make_unique<NullWindowServer>();
    window->Open(settings);
    b.window = std::move(window);
    b.render = std::make_unique<NullRenderServer>();
    return b;
}

std::unique_ptr<HapticsServer> CreateHapticsServer() {
    return std::make_unique<NullHapticsServer>();
}

}  // namespace engine
