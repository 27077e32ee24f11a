/*
 * Collects pointer and touch events in a queue and turns them into per-frame input state. Enqueue
 * only stores; nothing changes until BeginFrame clears last frame's edges and applies the queue in
 * order, so it has to run once a frame before input is read. Mouse button 0 and one chosen finger
 * share the same primary pointer, which PrimaryDown and PrimaryUp update.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {

// Other window events, such as Resized or Paused, are dropped by Enqueue, which is why Apply can
// treat its default case as touch.
bool IsInputEvent(WindowEventType type) {
    switch (type) {
        case WindowEventType::PointerDown:
        case WindowEventType::PointerUp:
        case WindowEventType::PointerMove:
        case WindowEventType::TouchDown:
        case WindowEventType::TouchUp:
        case WindowEventType::TouchMove:
            return true;
        default:
            return false;
    }
}

WindowEvent PointerEvent(WindowEventType type, Vector2 position, double timestamp) {
    WindowEvent e;
    e.type = type;
    e.x = position.x;
    e.y = position.y;
    e.timestamp = timestamp;
    return e;
}

}  // namespace

void Input::Enqueue(const WindowEvent& event) {
    if (IsInputEvent(event.type)) S().queue.push_back(event);
}

void Input::Enqueue(const std::vector<WindowEvent>& events) {
    for (const WindowEvent& e : events) Enqueue(e);
}

void Input::QueuePointerDown(Vector2 position, double timestamp) {
    Enqueue(PointerEvent(WindowEventType::PointerDown, position, timestamp));
}

void Input::QueuePointerMove(Vector2 position, double timestamp) {
    Enqueue(PointerEvent(WindowEventType::PointerMove, position, timestamp));
}

void Input::QueuePointerUp(Vector2 position, double timestamp) {
    Enqueue(PointerEvent(WindowEventType::PointerUp, position, timestamp));
}

void Input::BeginFrame() {
    State& s = S();
    for (int b = 0; b < kButtons; ++b) s.pressed[b] = s.released[b] = false;
    // Fingers lifted last frame leave; the others stand still until an event says otherwise.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
    }
    // Clearing before the swap leaves the queue empty for the next frame, while frameEvents keeps
    // this batch until the next BeginFrame.
    s.frameEvents.clear();
    s.frameEvents.swap(s.queue);
    for (const WindowEvent& e : s.frameEvents) Apply(e);
}

void Input::Apply(const WindowEvent& e) {
    Vector2 p(e.x, e.y);
    switch (e.type) {
        case WindowEventType::PointerDown:
            if (e.id == 0) {
                PrimaryDown(p, e.timestamp);
            } else if (Valid(static_cast<int>(e.id))) {
                // A press and release in one batch leave both pressed and released true with held
                // false, so a quick click is not lost.
                S().pressed[e.id] = S().held[e.id] = true;
            }
            break;
        case WindowEventType::PointerUp:
            if (e.id == 0) {
                PrimaryUp(p, e.timestamp);
            } else if (Valid(static_cast<int>(e.id)) && S().held[e.id]) {
                S().held[e.id] = false;
                S().released[e.id] = true;
            }
            break;
        case WindowEventType::PointerMove:
            // While a finger drives the primary pointer, mouse moves must not pull the position
            // away from it.
            if (S().primaryFinger < 0) {
                S().position = p;
                S().timestamp = e.timestamp;
            }
            break;
        default:
            ApplyTouch(e);
            break;
    }
}

void Input::ApplyTouch(const WindowEvent& e) {
    Vector2 p(e.x, e.y);
    Touch* t = FindTouch(e.id);
    if (e.type == WindowEventType::TouchDown) {
        if (!t) {
            S().touches.push_back(Touch{});
            t = &S().touches.back();
        }
        *t = Touch{static_cast<int>(e.id), p, Vector2(), TouchPhase::Began, e.timestamp};
        // Only a new touch can become primary, and only when no finger is and button 0 is up. When
        // the primary finger lifts, one still resting on the screen does not take over.
        if (S().primaryFinger < 0 && !S().held[0]) {
            S().primaryFinger = e.id;
            PrimaryDown(p, e.timestamp);
        }
        return;
    }
    if (!t) return;  // a finger we never saw go down
    // Adds up all moves of the frame: 100 to 104 to 110 gives a delta of 10.
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    t->timestamp = e.timestamp;
    if (e.type == WindowEventType::TouchMove) {
        // A finger that lands and moves in the same frame stays Began, so its start is still seen.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (e.id == S().primaryFinger) {
            S().position = p;
            S().timestamp = e.timestamp;
        }
        return;
    }
    // The touch stays listed as Ended for this frame; the next BeginFrame removes it.
    t->phase = TouchPhase::Ended;
    if (e.id == S().primaryFinger) {
        S().primaryFinger = -1;
        PrimaryUp(p, e.timestamp);
    }
}

void Input::PrimaryDown(Vector2 position, double timestamp) {
    S().position = position;
    S().timestamp = timestamp;
    S().pressed[0] = true;
    S().held[0] = true;
}

void Input::PrimaryUp(Vector2 position, double timestamp) {
    S().position = position;
    S().timestamp = timestamp;
    // A release without a press still moves the pointer but reports no released edge.
    if (!S().held[0]) return;
    S().held[0] = false;
    S().released[0] = true;
}

Touch* Input::FindTouch(long long id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace engine
