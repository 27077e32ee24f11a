/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into the engine's window
 * events. Open starts SDL video if needed, creates the window and context, sets up vsync and
 * measures the window; Close undoes this and also cleans up after a failed Open. PollEvents hands
 * each SDL event to Translate, which updates the quit, focus and fullscreen state and the cached
 * sizes as it goes. Pointer and touch positions are computed from those sizes, so RefreshSize has
 * to run whenever the window changes.
 */
#include "engine/drivers/sdl/SdlWindowServer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

SdlWindowServer::~SdlWindowServer() {
    Close();
}

// A second call while the window is open returns true and ignores the new settings; call Close
// first to apply them.
bool SdlWindowServer::Open(const WindowSettings& settings) {
    if (window_) return true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Video is started only if nobody else has done so, and ownsVideo_ remembers it so that Close
    // stops only what was started here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("[SdlWindowServer] Cannot start video: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    unsigned flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (!settings.visible) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Close is needed on failure too, because video may already have been started above.
    if (!CreateContext(settings, flags)) {
        Close();
        return false;
    }
    // The swap interval belongs to the current GL context, so this must follow CreateContext.
    ApplySwapInterval(settings.vsync);
    fullscreen_ = settings.fullscreen;
    quit_ = false;
    focus_ = true;
    RefreshSize();
    return true;
}

// Tells the pacer the refresh rate that the buffer swap waits for, or 0 when no vsync is in force.
void SdlWindowServer::ApplySwapInterval(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        pacer_.SetDisplaySync(0);
        return;
    }
    // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then plain sync.
    if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info("[SdlWindowServer] The display offers no vsync; frames are paced by the clock");
        pacer_.SetDisplaySync(0);
        return;
    }
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    // The rate stays 0 if the window's display or its mode cannot be found.
    int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    pacer_.SetDisplaySync(refresh);
}

// Tries desktop GL first, then ES. SDL reads the GL attributes when it creates the window, so each
// attempt sets them first and makes a window of its own; a window whose context fails is destroyed
// before the next try.
bool SdlWindowServer::CreateContext(const WindowSettings& settings, unsigned flags) {
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!window_) {
            Log::Error(std::string("[SdlWindowServer] Cannot open a window: ") + SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = a.gles;
            SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
            return true;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    Log::Error(std::string("[SdlWindowServer] No OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
    return false;
}

// Can be called repeatedly or after a partial Open, since every handle is checked and then
// cleared. The context goes before its window, and the video subsystem last.
void SdlWindowServer::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

// Updates the sizes in points (the unit of SDL's mouse coordinates) and in drawable pixels, then
// the DPI. If the display reports no DPI, 96 is scaled by the pixel ratio: 800 points over 1600
// pixels gives a scale of 2 and a DPI of 192.
void SdlWindowServer::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    // Without a usable drawable size, one point counts as one pixel.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = pointWidth_;
        pixelHeight_ = pointHeight_;
    }
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    float scale = pointWidth_ > 0 ? static_cast<float>(pixelWidth_) / pointWidth_ : 1.0f;
    dpi_ = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
               ? ddpi
               : 96 * scale;
}

// The whole drawable counts as safe here: an origin of 0, 0 followed by the width and height in
// pixels.
void SdlWindowServer::SafeArea(float out[4]) const {
    out[0] = 0;
    out[1] = 0;
    out[2] = static_cast<float>(pixelWidth_);
    out[3] = static_cast<float>(pixelHeight_);
}

void SdlWindowServer::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    // The flag changes only if SDL accepts the switch, so IsFullscreen keeps telling the real
    // state after a refusal.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
    RefreshSize();
}

double SdlWindowServer::EventTime(unsigned sdlTicks) const {
    double age = (static_cast<double>(SDL_GetTicks()) - sdlTicks) / 1000.0;
    double t = Time::RealtimeSinceStartup() - (age > 0 ? age : 0);
    return t > 0 ? t : 0;
}

std::vector<WindowEvent> SdlWindowServer::PollEvents() {
    std::vector<WindowEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(&e, out);
    return out;
}

// Appends at most one event to out. Cases that return instead of breaking report nothing to the
// caller, though they may still change state, as the fullscreen keys do.
void SdlWindowServer::Translate(const void* raw, std::vector<WindowEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    WindowEvent w;
    w.timestamp = EventTime(e.common.timestamp);
    // Window points to drawable pixels, flipped so the origin is bottom-left.
    float sx = pointWidth_ > 0 ? static_cast<float>(pixelWidth_) / pointWidth_ : 1.0f;
    float sy = pointHeight_ > 0 ? static_cast<float>(pixelHeight_) / pointHeight_ : 1.0f;
    // SDL measures y downwards from the top. With 800x600 points over 1600x1200 pixels, a mouse at
    // (100, 50) becomes (200, 1100).
    auto mouseAt = [&](int x, int y) {
        w.x = x * sx;
        w.y = pixelHeight_ - y * sy;
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            w.type = WindowEventType::Quit;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes up from touches are dropped, or one finger would be
            // reported both as a touch and as a pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Left is 0, right is 1, and every other button is reported as 2.
            int button =
                e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
            w.type =
                e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp;
            w.id = button;
            mouseAt(e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            w.type = WindowEventType::PointerMove;
            mouseAt(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            w.type = e.type == SDL_FINGERDOWN ? WindowEventType::TouchDown
                     : e.type == SDL_FINGERUP ? WindowEventType::TouchUp
                                              : WindowEventType::TouchMove;
            w.id = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size directly, without the point scale. On 1600x1200 pixels, (0.25, 0.25)
            // becomes (400, 900).
            w.x = e.tfinger.x * pixelWidth_;
            w.y = (1.0f - e.tfinger.y) * pixelHeight_;
            break;
        case SDL_KEYDOWN: {
            bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
            // Key repeats are ignored, or holding the key down would keep flipping the mode.
            if ((e.key.keysym.sym == SDLK_F11 || altEnter) && !e.key.repeat) SetFullscreen(!fullscreen_);
            return;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            w.type = WindowEventType::Paused;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            w.type = WindowEventType::Resumed;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focus_ = true;
                    w.type = WindowEventType::FocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focus_ = false;
                    w.type = WindowEventType::FocusLost;
                    break;
                // Minimizing and restoring a desktop window give the same events as a mobile app
                // going to the background and coming back.
                case SDL_WINDOWEVENT_MINIMIZED:
                    w.type = WindowEventType::Paused;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    w.type = WindowEventType::Resumed;
                    break;
                // SDL sends this for resizes by the user and by the program alike. The sizes must
                // be refreshed before they are copied into the event.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshSize();
                    w.type = WindowEventType::Resized;
                    w.width = pixelWidth_;
                    w.height = pixelHeight_;
                    break;
                default:
                    return;
            }
            break;
        default:
            return;
    }
    out.push_back(w);
}

// The pacer waits after the swap, and does so even when there is no window.
void SdlWindowServer::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
    pacer_.Wait();
}

}  // namespace engine
