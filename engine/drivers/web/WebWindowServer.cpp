/*
 * Keeps a WebGL 2 context on a canvas and turns browser callbacks into a queue of window events.
 * Open creates the context, measures the canvas, then registers the callbacks with this object as
 * their user pointer. The free callback functions forward to the public handlers, which append to
 * pending_ until PollEvents takes the queue. Pointer positions and the safe area are scaled by
 * what RefreshSize last stored.
 */
#include "engine/drivers/web/WebWindowServer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/drivers/web/WebFrameLoop.h"

namespace engine {

namespace {

// The page's safe-area insets in CSS pixels (0 left, 1 bottom, 2 right, 3 top): the page's stylesheet
// copies env(safe-area-inset-*) into custom properties on the root element, which computed style reads.
EM_JS(double, splat_safe_area_inset, (int side), {
    var names = [ '--safe-left', '--safe-bottom', '--safe-right', '--safe-top' ];
    var value = getComputedStyle(document.documentElement).getPropertyValue(names[side]);
    var pixels = parseFloat(value);
    return isFinite(pixels) && pixels > 0 ? pixels : 0;
});

WebWindowServer* Self(void* user) {
    return static_cast<WebWindowServer*>(user);
}

EM_BOOL Touches(int type, const EmscriptenTouchEvent* e, void* user) {
    Self(user)->OnTouches(type, e);
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
}

EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Self(user)->OnMouse(type, e);
    return EM_TRUE;
}

EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->OnVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL Focus(int type, const EmscriptenFocusEvent*, void* user) {
    Self(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL Resize(int, const EmscriptenUiEvent*, void* user) {
    Self(user)->RefreshSize();
    return EM_FALSE;
}

}  // namespace

WebWindowServer::~WebWindowServer() {
    Close();
}

// Opening an open window changes nothing and returns true. On failure context_ stays 0, so IsOpen
// stays false and Close has nothing to undo.
bool WebWindowServer::Open(const WindowSettings&) {
    if (context_) return true;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // Screenshots read the drawing buffer back after the frame.
    attributes.preserveDrawingBuffer = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas_, &attributes);
    if (context <= 0) {
        Log::Error("[WebWindowServer] This browser gives the page no WebGL 2 context");
        return false;
    }
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    quit_ = false;
    focus_ = true;
    // Measured before listening, so ratio_ and pixelHeight_ are set when the first touch has to be
    // converted.
    RefreshSize();
    Listen(true);
    return true;
}

// One list serves both directions, since emscripten removes a handler when given a null callback.
// An event added here is therefore also removed by Close.
void WebWindowServer::Listen(bool on) {
    void* user = on ? this : nullptr;
    auto touch = on ? Touches : nullptr;
    auto mouse = on ? Mouse : nullptr;
    emscripten_set_touchstart_callback(canvas_, user, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas_, user, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas_, user, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas_, user, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas_, user, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(canvas_, user, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(canvas_, user, EM_TRUE, mouse);
    emscripten_set_visibilitychange_callback(user, EM_TRUE, on ? Visibility : nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, on ? Focus : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, on ? Focus : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, on ? Resize : nullptr);
}

void WebWindowServer::Close() {
    if (!context_) return;
    // The browser holds a raw pointer to this object, so the callbacks must go before the object
    // does.
    Listen(false);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    context_ = 0;
}

// Sizes the drawing buffer to the canvas and queues Resized when the size or an inset changed. A
// canvas of 390 x 844 CSS pixels at ratio 3 gets a buffer of 1170 x 2532.
void WebWindowServer::RefreshSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_, &cssWidth, &cssHeight);
    ratio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (ratio_ <= 0) ratio_ = 1;
    int width = static_cast<int>(std::lround(cssWidth * ratio_));
    int height = static_cast<int>(std::lround(cssHeight * ratio_));
    // A collapsed canvas keeps its last pixel size and queues nothing. If that happens in Open,
    // pixelWidth_ stays 0 and the next good measurement counts as the first.
    if (width <= 0 || height <= 0) return;
    bool insetsChanged = false;
    for (int side = 0; side < 4; ++side) {
        auto inset = static_cast<float>(splat_safe_area_inset(side));
        insetsChanged = insetsChanged || inset != insets_[side];
        insets_[side] = inset;
    }
    bool first = pixelWidth_ == 0;
    if (!first && !insetsChanged && width == pixelWidth_ && height == pixelHeight_) return;
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so a
    // change of insets alone must not do it.
    if (width != pixelWidth_ || height != pixelHeight_)
        emscripten_set_canvas_element_size(canvas_, width, height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    if (first) return;
    // A new size or new insets (a turned phone, a browser bar that slid away): the frame loop takes the
    // size and the safe area again on Resized.
    WindowEvent e;
    e.type = WindowEventType::Resized;
    e.timestamp = Time::RealtimeSinceStartup();
    e.width = width;
    e.height = height;
    pending_.push_back(e);
}

// Gives left, bottom, width and height in drawing-buffer pixels. At 1170 x 2532 and ratio 3,
// insets of 47 at the top and 34 at the bottom give 0, 102, 1170 and 2532 - 102 - 141 = 2289.
void WebWindowServer::SafeArea(float out[4]) const {
    float left = insets_[0] * ratio_, bottom = insets_[1] * ratio_;
    out[0] = left;
    out[1] = bottom;
    out[2] = std::fmax(0.0f, pixelWidth_ - left - insets_[2] * ratio_);
    out[3] = std::fmax(0.0f, pixelHeight_ - bottom - insets_[3] * ratio_);
}

void WebWindowServer::Push(WindowEventType type, float cssX, float cssY, long long id) {
    WindowEvent e;
    e.type = type;
    e.timestamp = Time::RealtimeSinceStartup();
    // CSS pixels from the canvas's top-left to drawing-buffer pixels from its bottom-left.
    e.x = cssX * ratio_;
    // With a height of 2532 and ratio 3, a touch 100 CSS pixels below the top lands at 2532 - 300
    // = 2232.
    e.y = pixelHeight_ - cssY * ratio_;
    e.id = id;
    pending_.push_back(e);
}

void WebWindowServer::OnTouches(int type, const void* raw) {
    const auto& e = *static_cast<const EmscriptenTouchEvent*>(raw);
    // A cancelled touch falls into the last case too, so a finger the browser takes away still
    // ends with TouchUp.
    WindowEventType kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowEventType::TouchDown
                           : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowEventType::TouchMove
                                                                : WindowEventType::TouchUp;
    // The list also holds fingers that did not cause this event; without the isChanged test,
    // lifting one would send TouchUp for them as well.
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (t.isChanged)
            Push(kind, static_cast<float>(t.targetX), static_cast<float>(t.targetY), t.identifier);
    }
}

void WebWindowServer::OnMouse(int type, const void* raw) {
    const auto& e = *static_cast<const EmscriptenMouseEvent*>(raw);
    // The DOM counts 0 left, 1 middle, 2 right; here right becomes 1 and middle 2. Side buttons
    // also come out as 2.
    int button = e.button == 0 ? 0 : (e.button == 2 ? 1 : 2);
    float x = static_cast<float>(e.targetX), y = static_cast<float>(e.targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        mouseDown_ = true;
        Push(WindowEventType::PointerDown, x, y, button);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // A release with no press seen on the canvas is dropped, as after a drag that began
        // elsewhere on the page.
        if (!mouseDown_) return;
        mouseDown_ = false;
        Push(WindowEventType::PointerUp, x, y, button);
    } else {
        Push(WindowEventType::PointerMove, x, y, 0);
    }
}

void WebWindowServer::OnVisibility(bool hidden) {
    WindowEvent e;
    e.type = hidden ? WindowEventType::Paused : WindowEventType::Resumed;
    e.timestamp = Time::RealtimeSinceStartup();
    pending_.push_back(e);
    // Must follow the push: hiding runs one last frame inside this call and then pauses the loop,
    // so a Paused queued afterwards would wait until the tab is shown again.
    WebFrameLoop::SetHidden(hidden);
}

void WebWindowServer::OnFocus(bool focused) {
    if (focused == focus_) return;
    focus_ = focused;
    WindowEvent e;
    e.type = focused ? WindowEventType::FocusGained : WindowEventType::FocusLost;
    e.timestamp = Time::RealtimeSinceStartup();
    pending_.push_back(e);
}

std::vector<WindowEvent> WebWindowServer::PollEvents() {
    std::vector<WindowEvent> out;
    // The swap empties pending_, so each event is handed out once, in order of arrival.
    out.swap(pending_);
    return out;
}

}  // namespace engine
