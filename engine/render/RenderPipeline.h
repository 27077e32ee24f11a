#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenTint.h"

namespace engine {

class Camera;
class Scene;
class Renderer;

/// What overlay drawers (the UI canvas) get: the final screen target is bound, full size, in pixels.
struct OverlayContext {
    int width = 0;
    int height = 0;
};

/// Sizes the last frame used (tests and benchmarks read them).
struct PipelineFrameInfo {
    int cameras = 0;
    int renderersDrawn = 0;
    int lastCameraTargetWidth = 0;
    int lastCameraTargetHeight = 0;
};

/// Forward renderer. Per frame: every camera in depth order renders into its colour target (its texture,
/// the screen target itself at render scale 1, or a target scaled by the render scale) opaque objects front
/// to back, then transparent ones back to front, running feature passes at their events; screen cameras are
/// then scaled onto the screen, overlays draw on top at full resolution, and the screen target goes to the
/// window. Drawing into the window, the screen is the window's back buffer itself and that last copy goes.
class RenderPipeline {
public:
    explicit RenderPipeline(std::shared_ptr<RenderPipelineAsset> asset = nullptr);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// The pipeline rendering now (the last one made), or nullptr.
    static RenderPipeline* Current();

    RenderPipelineAsset& Asset() { return *asset_; }
    /// Uses `asset` from now on and compiles the shader variants it lists.
    void SetAsset(std::shared_ptr<RenderPipelineAsset> asset);

    /// Renders every camera of the scene and the overlays into the screen target, then presents it.
    void RenderFrame(Scene& scene);
    /// Renders one camera now into its own target (or the screen target).
    void RenderSingleCamera(Camera& camera);

    /// Adds a drawer run after post-processing, on the full-resolution screen target. Returns an id.
    int AddOverlay(std::function<void(const OverlayContext&)> draw);
    void RemoveOverlay(int id);
    /// Asked once a frame, before the cameras draw, with the screen's size and whether it can be taken: a
    /// plain colour the overlays lay over everything the cameras draw. The pipeline lays it over the last
    /// screen camera's picture as it copies that to the screen. It cannot when no such copy is made (no
    /// screen camera, or one drawing straight into the screen texture); the overlays then draw it themselves.
    using ScreenTintSource = std::function<ScreenTint(int width, int height, bool canTake)>;
    void SetScreenTintSource(ScreenTintSource source) { tintSource_ = std::move(source); }

    /// The screen texture (screen sized; full-scale screen cameras draw into it directly). It holds the
    /// frame's picture unless the pipeline draws into the window.
    RenderTexture& ScreenTarget();
    /// RGBA8 pixels of the final picture, bottom row first. Drawing into the window, only until the buffers
    /// are swapped (the window keeps no copy of a presented frame).
    std::vector<uint8_t> ReadScreen();
    /// Writes the final picture as PNG; false on failure.
    bool SaveScreenshot(const std::string& path);
    /// Skips copying the picture to the window (offscreen runs and benchmarks that only read back).
    void SetPresentToWindow(bool present) { present_ = present; }
    /// Draws each frame straight into the window's back buffer instead of a screen texture copied there at
    /// the end: one full-screen copy less a frame. Off by default, so that the last frame can be read after
    /// it was presented (screenshots at exit, tests).
    void SetDrawIntoWindow(bool intoWindow) { intoWindow_ = intoWindow; }
    const PipelineFrameInfo& LastFrame() const { return info_; }

private:
    /// Where the frame's picture goes: the screen texture, or the window's back buffer (texture nullptr).
    struct Surface {
        RenderTexture* texture;
        GpuHandle target;
        int width;
        int height;
    };
    Surface ScreenSurface();
    void WarmUpShaders();
    /// Has the driver build its code for the copies onto the screen before play needs them.
    void WarmUpScreenCopies(const Surface& screen);
    /// The size of a camera's picture: its texture's, or the screen's at the render scale.
    void TargetSize(const Camera& camera, const Surface& screen, int& width, int& height) const;
    /// A screen camera at full scale draws into the screen texture itself (there is one unless the
    /// pipeline draws into the window, whose buffer the passes cannot read).
    bool DrawsStraightIntoScreen(const Camera& camera, const Surface& screen) const;
    /// Asks the tint source for this frame's tint and the camera whose copy to the screen takes it.
    void TakeScreenTint(const std::vector<Camera*>& cameras, const Surface& screen);
    void RenderCamera(Camera& camera, const Surface& screen);
    /// Blends each active volume's profile over the camera's picture.
    void ApplyVolumes(RenderTexture& color, const struct CommandContext& context);
    /// The camera's depth copied for sampling when the asset asks for it (nullptr otherwise).
    RenderTexture* CopyDepth(RenderTexture& color);
    void SetCameraGlobals(Camera& camera, int targetWidth, int targetHeight);
    void DrawRenderers(Camera& camera, bool transparent);
    void RunPasses(std::vector<class ScriptableRenderPass*>& passes, int fromEvent, int toEvent,
                   const struct CommandContext& context, struct RenderingData& data);

    std::shared_ptr<RenderPipelineAsset> asset_;
    std::unique_ptr<RenderTexture> screen_;
    struct Overlay {
        int id;
        std::function<void(const OverlayContext&)> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlay_ = 1;
    PipelineFrameInfo info_;
    bool present_ = true;
    bool intoWindow_ = false;
    bool screenCopiesReady_ = false;
    ScreenTintSource tintSource_;
    ScreenTint screenTint_;
    Camera* tintedCamera_ = nullptr;  // this frame's, whose copy to the screen lays the tint over
};

}  // namespace engine
