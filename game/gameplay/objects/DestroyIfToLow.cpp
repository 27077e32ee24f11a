/*
 * Runs a routine from Awake that compares the object's height with _level, ends after requesting
 * removal, and otherwise waits before looking again.
 */
#include "game/gameplay/objects/DestroyIfToLow.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void DestroyIfToLow::Awake() {
    _transform = &GetTransform();
    // Rebuilds the wait from the configured interval before the routine first uses it.
    SetTimeInterval(_timeInterval);
    StartRoutine(CheckHeight());
}

void DestroyIfToLow::SetTimeInterval(float seconds) {
    _timeInterval = seconds;
    _waitForSeconds = engine::WaitForSeconds(seconds);
}

engine::Routine DestroyIfToLow::CheckHeight() {
    while (true) {
        if (_transform && _transform->Position().y < _level) {
            GetScene().Destroy(GetSceneObject());
            co_return;
        }
        co_await _waitForSeconds;
    }
}
