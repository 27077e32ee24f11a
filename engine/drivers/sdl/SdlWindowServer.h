#pragma once
#include "engine/drivers/sdl/FramePacer.h"
#include "engine/servers/WindowServer.h"

struct SDL_Window;

namespace engine {

/// A real window through SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 where desktop GL is missing).
/// High-DPI aware: sizes reported in pixels of the drawable. F11 or Alt+Enter toggles fullscreen.
/// Works without a display under SDL_VIDEODRIVER=offscreen (EGL on Mesa).
class SdlWindowServer : public WindowServer {
public:
    SdlWindowServer() = default;
    ~SdlWindowServer() override;

    bool Open(const WindowSettings& settings) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }

    std::vector<WindowEvent> PollEvents() override;
    bool ShouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool HasFocus() const override { return focus_; }

    int PixelWidth() const override { return pixelWidth_; }
    int PixelHeight() const override { return pixelHeight_; }
    float Dpi() const override { return dpi_; }
    void SafeArea(float out[4]) const override;

    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return fullscreen_; }
    void SetTargetFrameRate(int framesPerSecond) override { pacer_.SetTargetFrameRate(framesPerSecond); }
    void SwapBuffers() override;

    /// True when the context is OpenGL ES (pick the render server's ES shader preamble).
    bool IsGles() const { return gles_; }

private:
    bool CreateContext(const WindowSettings& settings, unsigned flags);
    /// Vsync where the display offers it (the pacer then only caps rates below the refresh).
    void ApplySwapInterval(bool vsync);
    void RefreshSize();
    void Translate(const void* sdlEvent, std::vector<WindowEvent>& out);
    double EventTime(unsigned sdlTicks) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    FramePacer pacer_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int pointWidth_ = 0;
    int pointHeight_ = 0;
    float dpi_ = 96;
    bool quit_ = false;
    bool focus_ = true;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool ownsVideo_ = false;
};

}  // namespace engine
