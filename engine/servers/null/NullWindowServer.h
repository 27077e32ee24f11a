#pragma once
#include <vector>

#include "engine/servers/WindowServer.h"

namespace engine {

/// Headless window: no display, a fixed pixel size, and an event queue that tests and scripted runs fill.
class NullWindowServer : public WindowServer {
public:
    bool Open(const WindowSettings& settings) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }

    std::vector<WindowEvent> PollEvents() override;
    bool ShouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool HasFocus() const override { return focus_; }

    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    float Dpi() const override { return dpi_; }
    void SafeArea(float out[4]) const override;

    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool IsFullscreen() const override { return fullscreen_; }
    void SetTargetFrameRate(int) override {}
    void SwapBuffers() override { ++framesPresented_; }

    /// Queues an event for the next PollEvents (focus and quit events also change the window's state).
    void PushEvent(const WindowEvent& event) { pending_.push_back(event); }
    /// Changes the size as a resize by the platform would, queuing a Resized event.
    void Resize(int width, int height);
    void SetDpi(float dpi) { dpi_ = dpi; }
    int FramesPresented() const { return framesPresented_; }

private:
    std::vector<WindowEvent> pending_;
    int width_ = 540;
    int height_ = 960;
    float dpi_ = 96;
    int framesPresented_ = 0;
    bool open_ = false;
    bool quit_ = false;
    bool focus_ = true;
    bool fullscreen_ = false;
};

}  // namespace engine
