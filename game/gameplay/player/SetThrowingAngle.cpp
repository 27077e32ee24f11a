/*
 * Writes a sweeping angle into a shared variable while _setAngle is on. AngleSetting(Started)
 * restarts the sweep; a tap during it raises AngleSetting(Ended), which this component also hears
 * and which stops it, leaving the last written angle as the choice. VariableSetting(Ended) stops
 * it as well.
 */
#include "game/gameplay/player/SetThrowingAngle.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "game/gameplay/player/ThrowSweep.h"

void SetThrowingAngle::Awake() {
    subscriptions_.Subscribe<AngleSetting>(this, &SetThrowingAngle::OnAngleSetting);
    subscriptions_.Subscribe<VariableSetting>(this, &SetThrowingAngle::OnVariableSetting);
    subscriptions_.Subscribe<TapDetected>(this, &SetThrowingAngle::OnTapDetected);
}

void SetThrowingAngle::OnAngleSetting(const AngleSetting& e) {
    if (e.AngleSettingPhase == VariableSettingPhase::Started) {
        _timeCounter = ThrowSweep::StartTime();
        _setAngle = true;
    } else {
        _setAngle = false;
    }
}

void SetThrowingAngle::OnVariableSetting(const VariableSetting& e) {
    if (e.VariableSettingPhase == VariableSettingPhase::Ended) _setAngle = false;
}

void SetThrowingAngle::OnTapDetected(const TapDetected&) {
    if (_setAngle) AngleSetting(VariableSettingPhase::Ended).Invoke();
}

void SetThrowingAngle::Update() {
    if (!_setAngle) return;
    // A sweep without width would be undefined: the angle then stays straight ahead.
    _angle->Value = _maxAngle > 0 ? ThrowSweep::ValueAt(_timeCounter, _speed, -_maxAngle, _maxAngle) : 0;
    // The clock advances after the write, so the first value of a sweep is the one at StartTime().
    _timeCounter += engine::Time::DeltaTime();
}

void SetThrowingAngle::BrokenDataRules(std::vector<std::string>& out) const {
    // Written as a negated comparison so that NaN is reported along with zero and negative values.
    if (!(_maxAngle > 0))
        out.push_back(engine::Format("_maxAngle {0} is not positive: the angle cannot sweep", _maxAngle));
}
