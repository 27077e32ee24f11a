#pragma once

namespace engine {

class Application;
class RenderPipeline;
class UIRenderer;

/// Puts the UI into a running application: canvases follow the screen at the start of every frame, and
/// (with a pipeline) the canvases draw as its overlay, after post-processing at full resolution, with
/// full-screen plain layers folded into the cameras' picture (see UIRenderer).
class UI {
public:
    static UIRenderer& Install(Application& app, RenderPipeline* pipeline);
    /// The renderer installed last (nullptr when none).
    static UIRenderer* Renderer();
};

}  // namespace engine
