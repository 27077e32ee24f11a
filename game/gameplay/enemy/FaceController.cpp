/*
 * Shows one face object at a time and returns to neutral when its time runs out. A FaceChanged in
 * state Start sets the face and the countdown, Update counts down, and each change after Awake is
 * reported by a FaceChanged in state IsSet.
 */
#include "game/gameplay/enemy/FaceController.h"

#include <limits>

#include "engine/core/Time.h"

void FaceController::Awake() {
    // Must be filled before the first ShowFace, which goes through this list to switch the other
    // faces off.
    _facesList = {_deadXX, _disgusting, _happyEvil, _mad, _neutral, _puking, _punched, _scared, _veryMad};
    ShowFace(_neutral.Get());
    subscriptions_.Subscribe<FaceChanged>(this, &FaceController::OnFaceChanged);
}

engine::SceneObject* FaceController::FaceObject(Face face) const {
    switch (face) {
        case Face::DeadXX:
            return _deadXX.Get();
        case Face::Disgusting:
            return _disgusting.Get();
        case Face::HappyEvil:
            return _happyEvil.Get();
        case Face::Mad:
            return _mad.Get();
        case Face::Puking:
            return _puking.Get();
        case Face::Punched:
            return _punched.Get();
        case Face::Scared:
            return _scared.Get();
        case Face::VeryMad:
            return _veryMad.Get();
        default:
            return _neutral.Get();
    }
}

void FaceController::ShowFace(engine::SceneObject* face) {
    for (const engine::Ref<engine::SceneObject>& each : _facesList)
        if (each) each->SetActive(false);
    if (face) face->SetActive(true);
}

void FaceController::OnFaceChanged(const FaceChanged& e) {
    // Drops the IsSet reports this class sends itself; without the test the handler would answer
    // its own report without end.
    if (e.State != FaceChangedState::Start) return;
    // Infinity minus a frame time is still infinity, so such a face stays until another request.
    _counter = e.ShowingTime;
    ShowFace(FaceObject(e.Face));
    FaceChanged(FaceChangedState::IsSet, e.Face, e.ShowingTime).Invoke();
}

void FaceController::Update() {
    if (_counter > 0) {
        _counter -= engine::Time::DeltaTime();
        _isChanged = true;
    } else if (_isChanged) {
        // Reached one update after the counter runs out: 0.5 s at 0.2 s a frame leaves 0.3, 0.1,
        // -0.1, and the fourth update restores neutral. Clearing _isChanged keeps this from
        // repeating every frame.
        ShowFace(_neutral.Get());
        _isChanged = false;
        FaceChanged(FaceChangedState::IsSet, Face::Neutral, std::numeric_limits<float>::infinity()).Invoke();
    }
}
