#pragma once
#include "game/ui/framework/UIAnimation.h"

/// Spins its object about the screen axis at `speed` degrees per second of unscaled time while playing.
class UIRotateAnimation : public UIAnimation {
public:
    void Update() override;
    float CurrentRotation() const { return currentRotation; }

    template <class V>
    void Describe(V& v) {
        UIAnimation::Describe(v);
        v("speed", speed);
    }

private:
    float speed = 0;
    float currentRotation = 0;
};
