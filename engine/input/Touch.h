#pragma once
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame. Positions are pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame, pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    /// Real-time seconds of the latest event for this finger.
    double timestamp = 0;
};

}  // namespace engine
