#include "engine/render/RenderModule.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTexturePool.h"

namespace engine {

namespace {
RenderModule* g_module = nullptr;
}

RenderModule::RenderModule(Application& app, std::unique_ptr<WindowServer> window,
                           std::unique_ptr<RenderServer> server,
                           std::shared_ptr<RenderPipelineAsset> pipelineAsset)
    : app_(app), window_(std::move(window)), server_(std::move(server)) {
    Graphics::SetServer(server_.get());
    pipeline_ = std::make_unique<RenderPipeline>(std::move(pipelineAsset));
    Screen::FollowWindow(*window_);
    inputSystem_ = app_.AddSystem(FrameStage::Input, [this] { PollInput(); });
    renderSystem_ = app_.AddSystem(FrameStage::Render, [this] { RenderAndPresent(); });
    g_module = this;
}

RenderModule::~RenderModule() {
    if (!exitScreenshot_.empty() && rendered_) {
        if (pipeline_->SaveScreenshot(exitScreenshot_)) Log::Info("Screenshot written to " + exitScreenshot_);
    }
    if (Application::Current() == &app_) {
        app_.RemoveSystem(inputSystem_);
        app_.RemoveSystem(renderSystem_);
    }
    pipeline_.reset();
    RenderTexturePool::Clear();
    Graphics::SetServer(nullptr);
    server_.reset();
    if (g_module == this) g_module = nullptr;
}

RenderModule& RenderModule::Install(Application& app, std::unique_ptr<WindowServer> window,
                                    std::unique_ptr<RenderServer> server,
                                    std::shared_ptr<RenderPipelineAsset> pipelineAsset) {
    return app.Own(
        std::make_unique<RenderModule>(app, std::move(window), std::move(server), std::move(pipelineAsset)));
}

RenderModule* RenderModule::Current() {
    return g_module;
}

void RenderModule::PollInput() {
    std::vector<WindowEvent> events = window_->PollEvents();
    Input::Enqueue(events);
    Input::BeginFrame();
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case WindowEventType::Resized:
                Screen::FollowWindow(*window_);
                break;
            case WindowEventType::FocusGained:
            case WindowEventType::FocusLost:
            case WindowEventType::Paused:
            case WindowEventType::Resumed:
                if (lifecycle_) lifecycle_(e.type);
                break;
            default:
                break;
        }
    }
    if (window_->ShouldQuit()) app_.Quit();
}

void RenderModule::RenderAndPresent() {
    pipeline_->RenderFrame(app_.GetScene());
    rendered_ = true;
    if (!nextScreenshot_.empty()) {
        pipeline_->SaveScreenshot(nextScreenshot_);
        nextScreenshot_.clear();
    }
    window_->SwapBuffers();
}

}  // namespace engine
