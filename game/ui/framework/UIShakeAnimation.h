#pragma once
#include "game/ui/framework/UIAnimation.h"

/// Rocks its object between -limit and +limit degrees about the screen axis while playing, on unscaled
/// time. Stopping puts it upright but keeps the angle and direction, so the next play resumes the swing.
class UIShakeAnimation : public UIAnimation {
public:
    void Update() override;
    void Stop() override;
    float CurrentRotation() const { return currentRotation; }
    float Direction() const { return direction; }

    template <class V>
    void Describe(V& v) {
        UIAnimation::Describe(v);
        v("speed", speed);
        v("limit", limit);
    }

private:
    float speed = 0;
    float limit = 30;
    float direction = 1;
    float currentRotation = 0;
};
