/*
 * Runs the force step after the angle step. AngleSetting(Ended) raises ForceSetting(Started),
 * which this component also hears and which restarts its sweep. A tap then raises
 * ForceSetting(Ended), which stops the sweep and leaves the last written force in the shared
 * variable for the throw.
 */
#include "game/gameplay/player/SetThrowingForce.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "game/gameplay/player/ThrowSweep.h"

void SetThrowingForce::Awake() {
    subscriptions_.Subscribe<AngleSetting>(this, &SetThrowingForce::OnAngleSetting);
    subscriptions_.Subscribe<ForceSetting>(this, &SetThrowingForce::OnForceSetting);
    subscriptions_.Subscribe<VariableSetting>(this, &SetThrowingForce::OnVariableSetting);
    subscriptions_.Subscribe<TapDetected>(this, &SetThrowingForce::OnTapDetected);
}

void SetThrowingForce::OnAngleSetting(const AngleSetting& e) {
    if (e.AngleSettingPhase == VariableSettingPhase::Ended)
        ForceSetting(VariableSettingPhase::Started).Invoke();
}

void SetThrowingForce::OnForceSetting(const ForceSetting& e) {
    if (e.ForceSettingPhase == VariableSettingPhase::Started) {
        _timeCounter = ThrowSweep::StartTime();
        _setForce = true;
    } else {
        _setForce = false;
    }
}

void SetThrowingForce::OnVariableSetting(const VariableSetting& e) {
    // Only the flag is cleared here. ObjectThrower answers ForceSetting(Ended) with
    // VariableSetting(Ended), so raising ForceSetting(Ended) from this handler would make the two
    // events call each other without end.
    if (e.VariableSettingPhase == VariableSettingPhase::Ended) _setForce = false;
}

void SetThrowingForce::OnTapDetected(const TapDetected&) {
    // The tap that ended the angle was delivered before ForceSetting(Started), so it cannot end this too.
    if (_setForce) ForceSetting(VariableSettingPhase::Ended).Invoke();
}

void SetThrowingForce::Update() {
    if (!_setForce) return;
    // The bounds are read every frame: they are shared assets that may change.
    _force->Value = ThrowSweep::ValueAt(_timeCounter, _speed, _minForce->Value, _maxForce->Value);
    _timeCounter += engine::Time::DeltaTime();
}

void SetThrowingForce::BrokenDataRules(std::vector<std::string>& out) const {
    // The minimum must be strictly lower, so bounds of 5 and 5 are reported too. While either
    // reference is unset there is nothing to compare and the rule is skipped.
    if (_minForce && _maxForce && !(_minForce->Value < _maxForce->Value))
        out.push_back(
            engine::Format("_minForce {0} is not below _maxForce {1}: the force stays at its lower end",
                           _minForce->Value, _maxForce->Value));
}
