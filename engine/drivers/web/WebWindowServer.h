#pragma once
#include <vector>

#include "engine/servers/WindowServer.h"

namespace engine {

/// The page's canvas as the window, through emscripten's html5.h: a WebGL 2 context (the GL render
/// server's ES path), touches and mouse buttons on the canvas, the tab's visibility as pause and
/// resume, the window's focus and size. The canvas fills the viewport; its drawing buffer is its CSS
/// size times the device-pixel ratio, and the safe area leaves out the page's CSS env(safe-area-inset-*).
class WebWindowServer : public WindowServer {
public:
    /// `canvas` is a CSS selector of the page's canvas element.
    explicit WebWindowServer(const char* canvas = "#canvas") : canvas_(canvas) {}
    ~WebWindowServer() override;

    bool Open(const WindowSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return context_ != 0; }

    std::vector<WindowEvent> PollEvents() override;
    bool ShouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool HasFocus() const override { return focus_; }

    int PixelWidth() const override { return pixelWidth_; }
    int PixelHeight() const override { return pixelHeight_; }
    float Dpi() const override { return 96 * ratio_; }
    void SafeArea(float out[4]) const override;

    /// The page decides: a browser tab is always as large as its viewport.
    void SetFullscreen(bool) override {}
    bool IsFullscreen() const override { return true; }
    /// The browser's animation frames set the pace.
    void SetTargetFrameRate(int) override {}
    /// The browser shows the frame when the animation-frame callback returns.
    void SwapBuffers() override {}

    // Called from the browser's event callbacks.
    void OnTouches(int type, const void* touchEvent);
    void OnMouse(int type, const void* mouseEvent);
    void OnVisibility(bool hidden);
    void OnFocus(bool focused);
    void RefreshSize();

private:
    void Push(WindowEventType type, float cssX, float cssY, long long id);
    void Listen(bool on);

    const char* canvas_;
    int context_ = 0;
    std::vector<WindowEvent> pending_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    float ratio_ = 1;
    float insets_[4] = {0, 0, 0, 0};  // CSS pixels: left, bottom, right, top
    bool quit_ = false;
    bool focus_ = true;
    bool mouseDown_ = false;
};

}  // namespace engine
