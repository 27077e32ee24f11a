#include "game/input/TouchInputManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/events/InputEvents.h"

using engine::Input;

// The order is part of the contract: a frame's gestures are raised tap, hold, swipe, each delivered
// completely before the next check.
void TouchInputManager::Update() {
    CheckTap();
    CheckHold();
    CheckSwipe();
}

void TouchInputManager::CheckTap() {
    if (!Input::PointerPressed()) return;
    engine::Vector2 position = Input::PointerPosition();
    TapDetected(position, IsOverUI(position)).Invoke();
}

void TouchInputManager::CheckHold() {
    engine::Vector2 position = Input::PointerPosition();
    if (isHolding) {
        // The frame of the release counts; the frame of the press does not.
        holdDuration += engine::Time::UnscaledDeltaTime();
        if (Input::PointerReleased()) {
            HoldEndDetected(position, holdDuration, IsOverUI(position)).Invoke();
            isHolding = false;
        }
    } else if (Input::PointerPressed()) {
        HoldStartDetected(position, IsOverUI(position)).Invoke();
        isHolding = true;
        holdDuration = 0;
    }
}

void TouchInputManager::CheckSwipe() {
    if (isSwiping) {
        // Distance first: a fast swipe that crosses the threshold on its release frame still counts.
        TestSwipeDistance();
        if (Input::PointerReleased()) isSwiping = false;
    } else if (Input::PointerPressed()) {
        engine::Vector2 position = Input::PointerPosition();
        SwipeStartDetected(position, IsOverUI(position)).Invoke();
        isSwiping = true;
        swipeStartPosition = position;
    }
}

void TouchInputManager::TestSwipeDistance() {
    engine::Vector2 position = Input::PointerPosition();
    float distance = (position - swipeStartPosition).Magnitude();
    if (distance / static_cast<float>(engine::Screen::Width()) <= SwipeDistancePercentage) return;
    SwipeDirection direction = CalculateSwipeDirection(swipeStartPosition, position);
    bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
    SwipeEndDetected(direction, swipeStartPosition, position, overUI).Invoke();
    isSwiping = false;
}

SwipeDirection TouchInputManager::CalculateSwipeDirection(engine::Vector2 startPosition,
                                                          engine::Vector2 endPosition) {
    float dx = endPosition.x - startPosition.x;
    float dy = endPosition.y - startPosition.y;
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

// Without a UI event system nothing can be under the pointer.
bool TouchInputManager::IsOverUI(engine::Vector2 position) {
    return engine::EventSystem::Current() && engine::EventSystem::IsPointerOverUI(position);
}
