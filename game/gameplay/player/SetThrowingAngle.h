#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/ThrowEvents.h"

/// Sweeps the throw angle between -_maxAngle and +_maxAngle while the angle is being chosen; a tap fixes
/// it.
class SetThrowingAngle : public engine::Component {
public:
    void BrokenDataRules(std::vector<std::string>& out) const override;
    template <class V>
    void Describe(V& v) {
        v("_angle", _angle);
        v("_setAngle", _setAngle);
        v("_maxAngle", _maxAngle);
        v("_speed", _speed);
    }

    void Awake() override;
    void Update() override;

private:
    void OnAngleSetting(const AngleSetting& e);
    void OnVariableSetting(const VariableSetting& e);
    void OnTapDetected(const TapDetected& e);

    engine::Ref<FloatVariable> _angle;  // output, degrees
    bool _setAngle = false;             // sweeping
    float _maxAngle = 30;               // degrees, half-width of the sweep
    float _speed = 60;                  // degrees per second
    float _timeCounter = 0;             // seconds
    EventSubscriptions subscriptions_;
};
