#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// How the window is opened.
struct WindowSettings {
    std::string title = "Splat Duel";
    /// Logical size in screen points; portrait 9:16 by default.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    /// False opens no visible window (tests and benchmarks under an offscreen video driver).
    bool visible = true;
    /// Swap interval: true waits for the display's refresh.
    bool vsync = false;
};

enum class WindowEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    TouchDown,
    TouchUp,
    TouchMove,
    Resized,
    FocusGained,
    FocusLost,
    Paused,
    Resumed,
    Quit,
};

/// One platform event. Positions are pixels with the origin at the bottom-left of the drawable area.
struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    /// Seconds on the application's real-time clock when the platform saw the event.
    double timestamp = 0;
    float x = 0;
    float y = 0;
    /// Touch finger id, or the mouse button (0 = left).
    int64_t id = 0;
    /// For Resized: the new drawable size in pixels.
    int width = 0;
    int height = 0;
};

/// The platform window: owns the GL context (when there is one), delivers input and lifecycle events and
/// presents frames.
class WindowServer {
public:
    virtual ~WindowServer() = default;

    /// Opens the window; false (with a logged reason) when the platform cannot.
    virtual bool Open(const WindowSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    /// Collects every platform event that arrived since the last call, in arrival order.
    virtual std::vector<WindowEvent> PollEvents() = 0;
    /// True once the user or the platform asked the application to end.
    virtual bool ShouldQuit() const = 0;
    virtual void RequestQuit() = 0;
    virtual bool HasFocus() const = 0;

    /// Drawable size in pixels (differs from the logical size on high-DPI displays).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    /// Dots per inch of the display the window is on.
    virtual float Dpi() const = 0;
    /// Safe area in pixels (x, y from the bottom-left, width, height).
    virtual void SafeArea(float out[4]) const = 0;

    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    /// Frames per second SwapBuffers paces to; 0 or less means as fast as possible.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    /// Shows the frame drawn to the window and waits for the frame's time slot.
    virtual void SwapBuffers() = 0;
};

}  // namespace engine
