#include "engine/ui/UI.h"

#include <memory>

#include "engine/platform/Application.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
UIRenderer* g_renderer = nullptr;

/// Owned by the application; takes its overlay out of the pipeline when the application ends.
struct Installation {
    std::unique_ptr<UIRenderer> renderer = std::make_unique<UIRenderer>();
    RenderPipeline* pipeline = nullptr;
    int overlay = 0;
    ~Installation() {
        if (pipeline && RenderPipeline::Current() == pipeline) {
            pipeline->RemoveOverlay(overlay);
            pipeline->SetScreenTintSource(nullptr);
        }
        if (g_renderer == renderer.get()) g_renderer = nullptr;
    }
};
}  // namespace

UIRenderer& UI::Install(Application& app, RenderPipeline* pipeline) {
    Installation& ui = app.Own(std::make_unique<Installation>());
    g_renderer = ui.renderer.get();
    app.AddSystem(FrameStage::Input, [] { Canvas::RefreshAll(); });
    if (pipeline) {
        ui.pipeline = pipeline;
        UIRenderer* r = ui.renderer.get();
        // Built before the cameras draw, so that a full-screen dim can be folded into their picture's copy
        // to the screen; drawn after them.
        pipeline->SetScreenTintSource([r](int width, int height, bool canTake) {
            r->Build(width, height, canTake);
            return r->SceneTint();
        });
        ui.overlay = pipeline->AddOverlay([r](const OverlayContext& c) { r->Draw(c.width, c.height); });
    }
    return *ui.renderer;
}

UIRenderer* UI::Renderer() {
    return g_renderer;
}

}  // namespace engine
