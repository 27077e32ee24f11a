#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderPipeline.h"
#include "engine/servers/RenderServer.h"
#include "engine/servers/WindowServer.h"

namespace engine {

class Application;

/// Window and rendering installed into an application's frame loop: the window is attached to the
/// application (whose frame loop polls it and starts the input frame), and the Render stage renders the
/// active scene through the pipeline and presents the frame (paced to the target frame rate).
/// It owns the servers; the render server is released before the window that holds its context.
class RenderModule {
public:
    RenderModule(Application& app, std::unique_ptr<WindowServer> window, std::unique_ptr<RenderServer> server,
                 std::shared_ptr<RenderPipelineAsset> pipelineAsset = nullptr);
    ~RenderModule();
    RenderModule(const RenderModule&) = delete;
    RenderModule& operator=(const RenderModule&) = delete;

    /// Builds a module, hands it to the application to own, and returns it.
    static RenderModule& Install(Application& app, std::unique_ptr<WindowServer> window,
                                 std::unique_ptr<RenderServer> server,
                                 std::shared_ptr<RenderPipelineAsset> pipelineAsset = nullptr);
    /// The installed module, or nullptr.
    static RenderModule* Current();

    RenderPipeline& Pipeline() { return *pipeline_; }
    WindowServer& Window() { return *window_; }
    RenderServer& Server() { return *server_; }

    void SetTargetFrameRate(int framesPerSecond) { window_->SetTargetFrameRate(framesPerSecond); }
    /// Writes the frame rendered last as PNG when the module goes away (the end of the run).
    void SetScreenshotOnExit(std::string path) { exitScreenshot_ = std::move(path); }
    /// Writes the next rendered frame as PNG.
    void CaptureNextFrame(std::string path) { nextScreenshot_ = std::move(path); }
    /// Renders and presents one frame (the Render stage; public so a test driver can run it alone).
    void RenderAndPresent();

private:
    Application& app_;
    std::unique_ptr<WindowServer> window_;
    std::unique_ptr<RenderServer> server_;
    std::unique_ptr<RenderPipeline> pipeline_;
    std::string exitScreenshot_;
    std::string nextScreenshot_;
    int renderSystem_ = 0;
    bool rendered_ = false;
};

}  // namespace engine
