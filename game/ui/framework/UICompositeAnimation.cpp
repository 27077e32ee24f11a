/*
 * Gathers the animations once in Awake and forwards Play and Stop to those that still exist.
 */
#include "game/ui/framework/UICompositeAnimation.h"

#include "engine/scene/SceneObject.h"

void UICompositeAnimation::Awake() {
    // Leaves itself out, or Play would call itself endlessly.
    for (UIAnimation* a : GetComponentsInChildren<UIAnimation>(true))
        if (a != this) animations.emplace_back(a);
}

void UICompositeAnimation::Play() {
    for (auto& a : animations)
        if (a) a->Play();
}

void UICompositeAnimation::Stop() {
    for (auto& a : animations)
        if (a) a->Stop();
}
