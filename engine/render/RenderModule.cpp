/*
 * Ties the window, the render server and the pipeline to an application and runs them as its
 * Render stage. The constructor registers the server with Graphics before it builds the pipeline,
 * and the destructor undoes the setup while the server still exists. In between, each frame is
 * rendered, saved if a capture was asked for, and presented. The current module is kept in a slot
 * of the EngineContext.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"

namespace engine {

namespace {
struct CurrentModule {
    RenderModule* module = nullptr;
};
RenderModule*& CurrentSlot() {
    return EngineContext::Current().Get<CurrentModule>().module;
}
}  // namespace

RenderModule::RenderModule(Application& app, std::unique_ptr<WindowServer> window,
                           std::unique_ptr<RenderServer> server,
                           std::shared_ptr<RenderPipelineAsset> pipelineAsset)
    : app_(app), window_(std::move(window)), server_(std::move(server)) {
    // Comes before the pipeline is built, since its constructor may already warm up shaders.
    Graphics::SetServer(server_.get());
    pipeline_ = std::make_unique<RenderPipeline>(std::move(pipelineAsset));
    app_.AttachWindow(window_.get());
    renderSystem_ = app_.AddSystem(FrameStage::Render, [this] { RenderAndPresent(); });
    CurrentSlot() = this;
}

RenderModule::~RenderModule() {
    // Reads the picture back through the pipeline and the server, so it has to precede their
    // release; rendered_ skips it when no frame was drawn.
    if (!exitScreenshot_.empty() && rendered_) {
        if (pipeline_->SaveScreenshot(exitScreenshot_)) Log::Info("Screenshot written to " + exitScreenshot_);
    }
    if (Application::Current() == &app_) app_.RemoveSystem(renderSystem_);
    app_.AttachWindow(nullptr);
    // The pipeline's screen texture and the pooled targets go while the server is still set; the
    // window, a member, outlives all of them.
    pipeline_.reset();
    RenderTexturePool::Clear();
    Graphics::SetServer(nullptr);
    server_.reset();
    // A module installed later keeps its registration when this one is destroyed.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

RenderModule& RenderModule::Install(Application& app, std::unique_ptr<WindowServer> window,
                                    std::unique_ptr<RenderServer> server,
                                    std::shared_ptr<RenderPipelineAsset> pipelineAsset) {
    return app.Own(
        std::make_unique<RenderModule>(app, std::move(window), std::move(server), std::move(pipelineAsset)));
}

RenderModule* RenderModule::Current() {
    return CurrentSlot();
}

void RenderModule::RenderAndPresent() {
    pipeline_->RenderFrame(app_.GetScene());
    rendered_ = true;
    // Saved before the swap, as a window's back buffer need not keep its contents after it.
    // Clearing the path limits the request to one frame.
    if (!nextScreenshot_.empty()) {
        pipeline_->SaveScreenshot(nextScreenshot_);
        nextScreenshot_.clear();
    }
    window_->SwapBuffers();
}

}  // namespace engine
