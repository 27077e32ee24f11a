/*
 * Redraws the aim each frame from shared variables, according to a state set from outside. Start
 * turns the arrow to the current angle, ForceSelection shows the current force as the fill, and
 * Stop leaves the last picture standing.
 */
#include "game/gameplay/player/PendulumTargeting.h"

void PendulumTargeting::Awake() {
    state = PendulumState::Stop;
    ResetArrow();
}

void PendulumTargeting::Update() {
    switch (state) {
        case PendulumState::Start:
            // Update never leaves Start by itself, so the reset repeats every frame; Swing then
            // replaces the upright angle and only the full fill remains.
            ResetArrow();
            Swing();
            break;
        case PendulumState::Swinging:
            Swing();
            break;
        case PendulumState::ForceSelection:
            Fill(currentStrength->Value);
            break;
        case PendulumState::Stop:
            break;
    }
}

// Straight up with a full fill.
void PendulumTargeting::ResetArrow() {
    if (arrowImageTransform) {
        engine::Vector3 e = arrowImageTransform->EulerAngles();
        arrowImageTransform->SetLocalEulerAngles({e.x, e.y, 0});
    }
    if (_maxForce) Fill(_maxForce->Value);
}

// A positive angle turns the arrow clockwise on screen.
void PendulumTargeting::Swing() {
    if (!arrowImageTransform) return;
    engine::Vector3 e = arrowImageTransform->EulerAngles();
    arrowImageTransform->SetLocalEulerAngles({e.x, e.y, -currentDirection->Value});
}

void PendulumTargeting::Fill(float strength) {
    // With bounds 2 and 10 a strength of 6 fills half. The bounds must differ, because Remap
    // divides by their distance.
    if (_fill) _fill->SetFillAmount(Remap(strength, _minForce->Value, _maxForce->Value));
}

void PendulumTargeting::SetArrowScale(float strength) {
    if (!arrowImageTransform) return;
    engine::Vector3 s = arrowImageTransform->LocalScale();
    arrowImageTransform->SetLocalScale({s.x, Remap(strength, _minForce->Value, _maxForce->Value), s.z});
}
