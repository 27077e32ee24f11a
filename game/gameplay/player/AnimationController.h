#pragma once
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

/// Receives the end of the enemy's throw clip and tells the bus.
class AnimationController : public engine::Component, public engine::AnimationEventReceiver {
public:
    template <class V>
    void Describe(V&) {}

    void Awake() override {
        BindAnimationEvent("End", [this] { End(); });
    }
    void End();
};
