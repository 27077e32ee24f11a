#pragma once
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Touch.h"
#include "engine/servers/WindowServer.h"

namespace engine {

namespace detail {
struct InputState {
    static constexpr int kButtons = 3;
    bool pressed[kButtons] = {};
    bool held[kButtons] = {};
    bool released[kButtons] = {};
    Vector2 position;
    double timestamp = 0;
    std::vector<Touch> touches;
    std::vector<WindowEvent> queue;
    std::vector<WindowEvent> frameEvents;
    /// Finger that drives the primary pointer, -1 when none.
    long long primaryFinger = -1;
    static constexpr size_t kFixedSlot = 1;
};
}  // namespace detail

/// Pointer and touch state for the current frame (of the current application's engine context). The window
/// server's events (or a test's, or a script's) are queued with Enqueue at any time and take effect at the
/// next BeginFrame, which the frame loop calls once at the start of every frame. Mouse button 0 and the first
/// finger down both drive the primary pointer. A press and release inside one frame reports both as happening
/// this frame.
class Input {
public:
    /// Primary pointer went down during this frame.
    static bool PointerPressed() { return S().pressed[0]; }
    /// Primary pointer is down at the end of this frame's events.
    static bool PointerHeld() { return S().held[0]; }
    /// Primary pointer went up during this frame.
    static bool PointerReleased() { return S().released[0]; }
    /// Primary pointer position, pixels, origin bottom-left.
    static Vector2 PointerPosition() { return S().position; }
    /// Real-time seconds of the latest primary pointer event.
    static double PointerTimestamp() { return S().timestamp; }

    /// Mouse-style queries; button 0 is the primary pointer (mouse or first touch), 1 right, 2 middle.
    static bool GetMouseButtonDown(int button) { return Valid(button) && S().pressed[button]; }
    static bool GetMouseButton(int button) { return Valid(button) && S().held[button]; }
    static bool GetMouseButtonUp(int button) { return Valid(button) && S().released[button]; }
    /// Pointer position as (x, y, 0) pixels.
    static Vector3 MousePosition() { return Vector3(S().position); }

    static int TouchCount() { return static_cast<int>(S().touches.size()); }
    static const Touch& GetTouch(int index) { return S().touches[index]; }
    static const std::vector<Touch>& Touches() { return S().touches; }

    /// Every input event applied at the start of this frame, in order, with its timestamp.
    static const std::vector<WindowEvent>& FrameEvents() { return S().frameEvents; }

    /// Queues a platform event for the next frame; non-input events are ignored.
    static void Enqueue(const WindowEvent& event);
    static void Enqueue(const std::vector<WindowEvent>& events);
    /// Scripted input: the primary pointer goes down, moves or goes up at a pixel position.
    static void QueuePointerDown(Vector2 position, double timestamp = 0);
    static void QueuePointerMove(Vector2 position, double timestamp = 0);
    static void QueuePointerUp(Vector2 position, double timestamp = 0);

    /// Clears the per-frame flags, ages the touches and applies the queued events.
    static void BeginFrame();

private:
    static constexpr int kButtons = detail::InputState::kButtons;
    using State = detail::InputState;

    static bool Valid(int button) { return button >= 0 && button < kButtons; }
    static void Apply(const WindowEvent& event);
    static void ApplyTouch(const WindowEvent& event);
    static void PrimaryDown(Vector2 position, double timestamp);
    static void PrimaryUp(Vector2 position, double timestamp);
    static Touch* FindTouch(long long id);

    static State& S() { return EngineContext::Current().Get<State>(); }
};

}  // namespace engine
