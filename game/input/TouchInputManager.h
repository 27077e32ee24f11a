#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "game/foundation/events/EventEnums.h"

/// Turns the primary pointer into gesture events: a tap on every press, a hold from press to release,
/// and a swipe that ends once the pointer has travelled a tenth of the screen width. Every gesture says
/// whether UI lay under the pointer; listeners decide whether to ignore it.
class TouchInputManager : public engine::Component {
public:
    /// A swipe ends beyond this fraction of the screen width (in pixels) from where it started.
    static constexpr float SwipeDistancePercentage = 0.1f;

    template <class V>
    void Describe(V&) {}

    void Update() override;

    /// Horizontal when |dx| > |dy|, else vertical (equal magnitudes count as vertical).
    static SwipeDirection CalculateSwipeDirection(engine::Vector2 startPosition, engine::Vector2 endPosition);
    /// Whether some UI element lies under a screen position (false without a UI event system).
    static bool IsOverUI(engine::Vector2 position);

private:
    void CheckTap();
    void CheckHold();
    void CheckSwipe();
    void TestSwipeDistance();

    bool isHolding = false;
    float holdDuration = 0;  // unscaled seconds of the running hold
    bool isSwiping = false;
    engine::Vector2 swipeStartPosition;  // pixels
};
