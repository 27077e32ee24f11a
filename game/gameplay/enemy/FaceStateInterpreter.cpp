/*
 * Plays random cycles of faces, one cycle at a time. Level start, an enemy throw and a hit by a
 * throwable go through TriggerState, which stops the running routine and starts FaceRoutine over
 * that state's list; a timed cycle hands over to idle when it ends. faceRoutine_ holds the current
 * cycle, and the end of the level stops it before a last face is requested.
 */
#include "game/gameplay/enemy/FaceStateInterpreter.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/player/Throwable.h"

namespace {
// As a cycle's time it keeps acc < time true, so idling lasts until it is stopped; as a face's
// time it never counts down.
constexpr float Forever = std::numeric_limits<float>::infinity();
constexpr float IdleChangeTime = 2;  // seconds per idle face
constexpr float ThrowingTime = 2;    // seconds of the throwing face
constexpr float HitTime = 3;         // seconds of hit faces
constexpr float HitChangeTime = 1;   // seconds per hit face
}  // namespace

void FaceStateInterpreter::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &FaceStateInterpreter::OnLevelStarted);
    subscriptions_.Subscribe<EnemyThrowsObject>(this, &FaceStateInterpreter::OnEnemyThrowsObject);
    subscriptions_.Subscribe<EnemyGotHit>(this, &FaceStateInterpreter::OnEnemyGotHit);
    subscriptions_.Subscribe<LevelFinished>(this, &FaceStateInterpreter::OnLevelFinished);
}

void FaceStateInterpreter::TriggerState(FaceState, const std::vector<Face>& faces, float time,
                                        float changeTime) {
    // Two cycles running together would overwrite each other's faces.
    StopFaceRoutine();
    faceRoutine_ = StartRoutine(FaceRoutine(faces, time, changeTime));
}

void FaceStateInterpreter::StopFaceRoutine() {
    if (faceRoutine_) StopRoutine(faceRoutine_);
    faceRoutine_ = {};
}

void FaceStateInterpreter::TriggerIdle() {
    TriggerState(FaceState::Idle, _idleFaces, Forever, IdleChangeTime);
}

void FaceStateInterpreter::OnLevelStarted(const LevelStarted&) {
    TriggerIdle();
}

void FaceStateInterpreter::OnEnemyThrowsObject(const EnemyThrowsObject&) {
    // Equal times give a single step: acc goes from 0 to 2, one face shows for 2 s, then idle
    // returns.
    TriggerState(FaceState::Throwing, _throwingFaces, ThrowingTime, ThrowingTime);
}

void FaceStateInterpreter::OnEnemyGotHit(const EnemyGotHit& e) {
    engine::SceneObject* striker = e.Collision ? e.Collision->sceneObject.Get() : nullptr;
    if (striker && striker->GetComponent<Throwable>())
        TriggerState(FaceState::Hit, _hitFaces, HitTime, HitChangeTime);
}

void FaceStateInterpreter::OnLevelFinished(const LevelFinished& e) {
    // Otherwise the cycle's next step would replace the final face.
    StopFaceRoutine();
    if (e.LevelResult == LevelResult::Failed)
        TriggerFace(Face::HappyEvil, Forever);
    else if (e.LevelResult == LevelResult::Completed)
        TriggerFace(Face::DeadXX, Forever);
}

// Takes the list by value, so the routine's copy lives across its waits. changeTime must be above
// 0, or acc would never reach a finite time.
engine::Routine FaceStateInterpreter::FaceRoutine(std::vector<Face> faces, float time, float changeTime) {
    // An empty list has nothing to show: the cycle ends rather than index past it.
    if (faces.empty()) co_return;
    const int count = static_cast<int>(faces.size());
    float acc = 0;
    // This first index is not shown; it only keeps the first step from choosing it when there are
    // two or more faces.
    int index = engine::Random::Range(0, count);
    engine::WaitForSeconds wait(changeTime);
    while (acc < time) {
        // Counted before the wait: time 3 with changeTime 1 gives steps at 1, 2 and 3, so three
        // faces.
        acc += changeTime;
        // Redrawn until the index differs from the last one; a single-face list skips the redraw,
        // which could never end.
        int b = engine::Random::Range(0, count);
        while (count >= 2 && b == index) b = engine::Random::Range(0, count);
        index = b;
        TriggerFace(faces[b], changeTime);
        co_await wait;
    }
    TriggerIdle();
}
