#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

/// What the event system tells a handler about the primary pointer. Positions are screen pixels,
/// origin bottom-left.
struct PointerEventData {
    Vector2 position;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// Movement since the previous event.
    Vector2 delta;
    /// The object whose element the pointer is over now (may be none).
    Ref<SceneObject> current;
    /// The object that took the press.
    Ref<SceneObject> pressed;
};

// Components implement these to hear the pointer; the event system calls the first object, from the
// element hit upwards, that has an enabled component implementing the interface.

/// The pointer went down over the object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The pointer that went down over the object went up (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// The pointer went down and up over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// The pointer moved while held, after going down over the object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace engine
