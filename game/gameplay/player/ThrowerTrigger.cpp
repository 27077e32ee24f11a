/*
 * Drives the aiming phase through VariableSetting events. The player's object reaching the hand
 * raises Started; a finished level or an empty hand raises Ended. The flag that Update tests is
 * set from the event itself, so it also follows phases raised by other code.
 */
#include "game/gameplay/player/ThrowerTrigger.h"

void ThrowerTrigger::Awake() {
    subscriptions_.Subscribe<GrabbedObjectInPlace>(this, &ThrowerTrigger::OnGrabbedObjectInPlace);
    subscriptions_.Subscribe<VariableSetting>(this, &ThrowerTrigger::OnVariableSetting);
    subscriptions_.Subscribe<LevelFinished>(this, &ThrowerTrigger::OnLevelFinished);
}

void ThrowerTrigger::OnGrabbedObjectInPlace(const GrabbedObjectInPlace& e) {
    if (e.Owner == Owner::Player) VariableSetting(VariableSettingPhase::Started).Invoke();
}

void ThrowerTrigger::OnVariableSetting(const VariableSetting& e) {
    isSettingVariables = e.VariableSettingPhase == VariableSettingPhase::Started;
}

void ThrowerTrigger::OnLevelFinished(const LevelFinished&) {
    // Ended is raised whether or not aiming is running, so listeners must accept it without a
    // preceding Started.
    VariableSetting(VariableSettingPhase::Ended).Invoke();
}

void ThrowerTrigger::Update() {
    // The held object vanished while aiming (a destroyed object counts as none).
    if (isSettingVariables && !_grabbedObject->Value) VariableSetting(VariableSettingPhase::Ended).Invoke();
}
