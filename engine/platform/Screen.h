#pragma once
#include <vector>

#include "engine/core/EngineContext.h"

#include "engine/servers/WindowServer.h"

namespace engine {

/// A rectangle in pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// Margins in pixels that a device's notch, rounded corners and system bars take from each edge.
struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const ScreenInsets&) const = default;
};

namespace detail {
struct ScreenState {
    int width = 540;
    int height = 960;
    ScreenRect safeArea{0, 0, 540, 960};
    float dpi = 96;
    bool fullScreen = false;
    bool explicitSafeArea = false;
    ScreenInsets insets{};
    static constexpr size_t kFixedSlot = 2;
};
}  // namespace detail

/// Size of the screen (the window's drawable area) in pixels, its safe area and its density. The frame
/// loop keeps it in step with the window; headless runs set it from the command line.
/// Kept in the current engine context. Header-only so that every module can read it without linking
/// the platform module.
class Screen {
public:
    static int Width() { return S().width; }
    static int Height() { return S().height; }
    /// Part of the screen not covered by notches or system bars.
    static ScreenRect SafeArea() { return S().safeArea; }
    /// Dots per inch; 0 when the platform does not know.
    static float Dpi() { return S().dpi; }
    static bool FullScreen() { return S().fullScreen; }

    /// Sets the size; the safe area follows as the whole screen (less the simulated insets) unless one
    /// was set explicitly.
    static void SetSize(int width, int height) {
        S().width = width > 0 ? width : 1;
        S().height = height > 0 ? height : 1;
        if (!S().explicitSafeArea)
            S().safeArea = Inset({0, 0, static_cast<float>(S().width), static_cast<float>(S().height)});
    }
    /// Simulates a device whose notch and bars take these margins, on top of what the window reports
    /// (a desktop window reports none), so phone layouts can be seen and tested on any machine.
    static void SetSafeAreaInsets(const ScreenInsets& insets) {
        S().insets = insets;
        SetSize(S().width, S().height);
    }
    static ScreenInsets SafeAreaInsets() { return S().insets; }
    static void SetSafeArea(const ScreenRect& area) {
        S().safeArea = area;
        S().explicitSafeArea = true;
    }
    static void SetDpi(float dpi) { S().dpi = dpi; }
    static void SetFullScreenFlag(bool fullScreen) { S().fullScreen = fullScreen; }

    /// Takes size, safe area, density and fullscreen state from a window server.
    static void FollowWindow(const WindowServer& window) {
        SetSize(window.PixelWidth(), window.PixelHeight());
        float area[4];
        window.SafeArea(area);
        S().safeArea = Inset({area[0], area[1], area[2], area[3]});
        S().dpi = window.Dpi();
        S().fullScreen = window.IsFullscreen();
    }
    /// Applies the Resized events of a batch.
    static void Apply(const std::vector<WindowEvent>& events) {
        for (const WindowEvent& e : events)
            if (e.type == WindowEventType::Resized) SetSize(e.width, e.height);
    }

private:
    using State = detail::ScreenState;
    static ScreenRect Inset(ScreenRect r) {
        const ScreenInsets& i = S().insets;
        float w = r.width - i.left - i.right, h = r.height - i.bottom - i.top;
        return {r.x + i.left, r.y + i.bottom, w > 0 ? w : 0, h > 0 ? h : 0};
    }
    static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace engine
