/*
 * Finds the template image before the base Start runs, then sets the caller's sprite on each
 * popped copy.
 */
#include "game/ui/framework/FeedbackImage.h"

void FeedbackImage::Start() {
    image = GetComponentInChildren<engine::Image>(true);
    FeedbackGraphic::Start();
}

engine::Image* FeedbackImage::Show(engine::Sprite* sprite, const engine::Vector3& worldPosition) {
    engine::Image* copy = FeedbackGraphic::Show(worldPosition);
    if (copy) copy->SetSprite(sprite);
    return copy;
}
