#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {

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
    if (IsInputEvent(event.type)) s_.queue.push_back(event);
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
    for (int b = 0; b < kButtons; ++b) s_.pressed[b] = s_.released[b] = false;
    // Fingers lifted last frame leave; the others stand still until an event says otherwise.
    std::erase_if(s_.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
    }
    s_.frameEvents.clear();
    s_.frameEvents.swap(s_.queue);
    for (const WindowEvent& e : s_.frameEvents) Apply(e);
}

void Input::Apply(const WindowEvent& e) {
    Vector2 p(e.x, e.y);
    switch (e.type) {
        case WindowEventType::PointerDown:
            if (e.id == 0) {
                PrimaryDown(p, e.timestamp);
            } else if (Valid(static_cast<int>(e.id))) {
                s_.pressed[e.id] = s_.held[e.id] = true;
            }
            break;
        case WindowEventType::PointerUp:
            if (e.id == 0) {
                PrimaryUp(p, e.timestamp);
            } else if (Valid(static_cast<int>(e.id)) && s_.held[e.id]) {
                s_.held[e.id] = false;
                s_.released[e.id] = true;
            }
            break;
        case WindowEventType::PointerMove:
            if (s_.primaryFinger < 0) {
                s_.position = p;
                s_.timestamp = e.timestamp;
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
            s_.touches.push_back(Touch{});
            t = &s_.touches.back();
        }
        *t = Touch{static_cast<int>(e.id), p, Vector2(), TouchPhase::Began, e.timestamp};
        if (s_.primaryFinger < 0 && !s_.held[0]) {
            s_.primaryFinger = e.id;
            PrimaryDown(p, e.timestamp);
        }
        return;
    }
    if (!t) return;  // a finger we never saw go down
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    t->timestamp = e.timestamp;
    if (e.type == WindowEventType::TouchMove) {
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (e.id == s_.primaryFinger) {
            s_.position = p;
            s_.timestamp = e.timestamp;
        }
        return;
    }
    t->phase = TouchPhase::Ended;
    if (e.id == s_.primaryFinger) {
        s_.primaryFinger = -1;
        PrimaryUp(p, e.timestamp);
    }
}

void Input::PrimaryDown(Vector2 position, double timestamp) {
    s_.position = position;
    s_.timestamp = timestamp;
    s_.pressed[0] = true;
    s_.held[0] = true;
}

void Input::PrimaryUp(Vector2 position, double timestamp) {
    s_.position = position;
    s_.timestamp = timestamp;
    if (!s_.held[0]) return;
    s_.held[0] = false;
    s_.released[0] = true;
}

Touch* Input::FindTouch(long long id) {
    for (Touch& t : s_.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace engine
