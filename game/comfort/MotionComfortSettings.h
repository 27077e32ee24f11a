#pragma once
#include "engine/scene/Asset.h"

/// How much "reduce flashing and motion" takes away (content/resources/Comfort/MotionComfort.json).
class MotionComfortSettings : public engine::Asset {
public:
    template <class V>
    void Describe(V& v) {
        v("_flashAlphaScale", _flashAlphaScale);
        v("_flashesPerSecond", _flashesPerSecond);
        v("_shakeScale", _shakeScale);
        v("_overshootScale", _overshootScale);
    }

    float _flashAlphaScale = 0.35f;  // a flash's peak alpha is multiplied by this
    int _flashesPerSecond = 3;       // flashes started within any one second, at most
    float _shakeScale = 0.2f;        // screen shake intensity is multiplied by this
    float _overshootScale = 0;       // UI tweens that overshoot go this share past their end
};
