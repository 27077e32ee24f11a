#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/InputEvents.h"
#include "game/foundation/events/ThrowEvents.h"

/// Once the angle is fixed, sweeps the throw force between its minimum and maximum; a tap fixes it.
class SetThrowingForce : public engine::Component {
public:
    void BrokenDataRules(std::vector<std::string>& out) const override;
    template <class V>
    void Describe(V& v) {
        v("_force", _force);
        v("_setForce", _setForce);
        v("_minForce", _minForce);
        v("_maxForce", _maxForce);
        v("_speed", _speed);
    }

    void Awake() override;
    void Update() override;

private:
    void OnAngleSetting(const AngleSetting& e);
    void OnForceSetting(const ForceSetting& e);
    void OnVariableSetting(const VariableSetting& e);
    void OnTapDetected(const TapDetected& e);

    engine::Ref<FloatVariable> _force;  // output, impulse units
    bool _setForce = false;             // sweeping
    engine::Ref<FloatVariable> _minForce;
    engine::Ref<FloatVariable> _maxForce;
    float _speed = 5;        // force units per second
    float _timeCounter = 0;  // seconds
    EventSubscriptions subscriptions_;
};
