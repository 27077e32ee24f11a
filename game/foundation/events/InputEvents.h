/*
 * Records for recognized touch gestures, plus the request to vibrate. Each class is its own
 * channel, so the start and the end of a hold or swipe reach separate handler lists, and no
 * identifier ties the two records together. None of them is marked as an analytics event;
 * Fields(w) serves traces only, where a two-dimensional position appears with z = 0.
 */
#pragma once
#include "engine/core/Vector2.h"
#include "game/foundation/events/Event.h"
#include "game/foundation/events/EventEnums.h"

// Positions are screen pixels with the origin at the bottom-left; IsOverUI tells whether a UI
// element lies under the position.

class TapDetected : public Event<TapDetected> {
public:
    TapDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const engine::Vector2 Position;
    // The bus delivers the record whatever this says, so a handler that must ignore touches on the
    // UI has to check it itself.
    const bool IsOverUI;

    template <class W>
    void Fields(W& w) const {
        w("Position", Position);
        w("IsOverUI", IsOverUI);
    }
};

class HoldStartDetected : public Event<HoldStartDetected> {
public:
    HoldStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const engine::Vector2 Position;
    const bool IsOverUI;

    template <class W>
    void Fields(W& w) const {
        w("Position", Position);
        w("IsOverUI", IsOverUI);
    }
};

class HoldEndDetected : public Event<HoldEndDetected> {
public:
    HoldEndDetected(engine::Vector2 position, float duration, bool isOverUI)
        : Position(position), Duration(duration), IsOverUI(isOverUI) {}
    const engine::Vector2 Position;
    // Sent with the end record, so a handler need not remember when the hold started.
    const float Duration;  // seconds of unscaled time
    const bool IsOverUI;

    template <class W>
    void Fields(W& w) const {
        w("Position", Position);
        w("Duration", Duration);
        w("IsOverUI", IsOverUI);
    }
};

// Has no direction; that comes only with SwipeEndDetected.
class SwipeStartDetected : public Event<SwipeStartDetected> {
public:
    SwipeStartDetected(engine::Vector2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const engine::Vector2 Position;
    const bool IsOverUI;

    template <class W>
    void Fields(W& w) const {
        w("Position", Position);
        w("IsOverUI", IsOverUI);
    }
};

class SwipeEndDetected : public Event<SwipeEndDetected> {
public:
    // The direction is stored as given and not checked against the two positions, so the raiser
    // must keep them consistent: a swipe from (100, 200) to (400, 210) should come with Right.
    SwipeEndDetected(SwipeDirection direction, engine::Vector2 startPosition, engine::Vector2 endPosition,
                     bool isOverUI)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}
    const SwipeDirection Direction;
    const engine::Vector2 StartPosition;
    const engine::Vector2 EndPosition;
    const bool IsOverUI;

    template <class W>
    void Fields(W& w) const {
        w("Direction", Direction);
        w("StartPosition", StartPosition);
        w("EndPosition", EndPosition);
        w("IsOverUI", IsOverUI);
    }
};

class VibrationRequested : public Event<VibrationRequested> {
public:
    explicit VibrationRequested(::VibrationType vibrationType) : VibrationType(vibrationType) {}
    // The leading `::` names the enumeration, which the member of the same name hides inside the
    // class.
    const ::VibrationType VibrationType;

    template <class W>
    void Fields(W& w) const {
        w("VibrationType", VibrationType);
    }
};
