/*
 * Turns the throw clip's End callback into a ThrowingAnimation(Ended) event.
 */
#include "game/gameplay/player/AnimationController.h"

#include "game/foundation/events/ThrowEvents.h"

void AnimationController::End() {
    ThrowingAnimation(ThrowingAnimationState::Ended).Invoke();
}
