/*
 * Runs an enemy throw from decision to outcome. A GrabbedObjectInPlace for the enemy draws hit or
 * miss against the level's accuracy, picks a destination, announces the throw and starts a routine
 * that moves the object frame by frame. HitScreen then sends EnemyHitScreen or EnemyMissed, and
 * the class listens to its own EnemyHitScreen to break the object after a delay. _splatPosition
 * carries the chosen pixel from the decision to the end of the flight.
 */
#include "game/gameplay/enemy/EnemyAI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/enemy/EnemyAim.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/paint/CollisionPainter.h"

void EnemyAI::Awake() {
    _mainCamera = engine::Camera::Main();
    subscriptions_.Subscribe<GrabbedObjectInPlace>(this, &EnemyAI::OnGrabbedObjectInPlace);
    subscriptions_.Subscribe<LevelStarted>(this, &EnemyAI::OnLevelStarted);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &EnemyAI::OnEnemyHitScreen);
}

engine::Camera* EnemyAI::MainCamera() {
    // The level may be built before the camera of the scene it joins.
    if (!_mainCamera) _mainCamera = engine::Camera::Main();
    return _mainCamera.Get();
}

void EnemyAI::OnLevelStarted(const LevelStarted& e) {
    _lvl = e.LevelIndex;
}

void EnemyAI::OnGrabbedObjectInPlace(const GrabbedObjectInPlace& e) {
    if (e.Owner != Owner::Enemy || !e.GrabbedObject) return;
    const float accuracy = _accuarcyCurve.Evaluate(static_cast<float>(_lvl));
    // With an accuracy of 0.7 a draw of 0.69 hits and a draw of 0.7 misses.
    const bool hit = EnemyAim::IsHit(accuracy, engine::Random::Range(0.0f, 1.0f));
    const engine::Vector3 destination = GetDestinationPoint(hit);
    EnemyThrowsObject().Invoke();
    // Goes out before the flight starts, so that SnapEnemyObjectToHoldPoint can release the object
    // from the hand first.
    ObjectThrowed(Owner::Enemy, e.GrabbedObject, engine::Vector3()).Invoke();
    StartRoutine(ThrowOjbect(hit, destination, hit ? _throwingTime : _missingTime, e.GrabbedObject));
}

engine::Vector3 EnemyAI::GetDestinationPoint(bool hit) {
    return hit ? GetRandomScreenPoint() : GetRandomOutsidePoint();
}

engine::Vector3 EnemyAI::GetRandomScreenPoint() {
    // The integer range leaves out its upper bound: a width of 1920 gives pixels 0 to 1919.
    const int px = engine::Random::Range(0, engine::Screen::Width());
    const int py = engine::Random::Range(0, engine::Screen::Height());
    _splatPosition = engine::Vector3(static_cast<float>(px), static_cast<float>(py), 0);
    engine::Camera* camera = MainCamera();
    if (!camera) return engine::Vector3();
    const engine::Ray ray = camera->ScreenPointToRay(_splatPosition);
    // Normalizing the direction makes _screenRange a true distance from the ray's origin.
    return ray.origin + ray.direction.Normalized() * _screenRange;
}

engine::Vector3 EnemyAI::GetRandomOutsidePoint() {
    const float R = _throwinAngulargRange;
    // Centres the fan on zero: with R = 60, a draw of 0 to 60 becomes -30 to 30 degrees.
    const float theta = engine::Random::Range(0.0f, R) + (-0.5f * R);
    engine::Camera* camera = MainCamera();
    const engine::Vector3 origin = camera ? camera->GetTransform().Position() : engine::Vector3();
    return EnemyAim::OutsidePoint(origin, _throwingRange, theta);
}

engine::Routine EnemyAI::ThrowOjbect(bool hit, engine::Vector3 destinationPosition, float time,
                                     engine::Ref<engine::SceneObject> throwedObject) {
    if (!throwedObject) co_return;
    const engine::Vector3 startPosition = throwedObject->GetTransform().Position();
    // Scales the arc: from y = 1 to y = 3 it is 2, so a curve value of 0.5 lifts the object by 1.
    // Equal heights give a straight flight.
    const float heightDiff = std::fabs(startPosition.y - destinationPosition.y);
    float acc = 0;
    // A time of zero or less skips the loop and so the division by it. The reference is tested
    // again each frame because the object may be destroyed between frames.
    while (acc < time && throwedObject) {
        acc += engine::Time::DeltaTime();
        // The last step can pass 1: 0.99 s plus a 0.02 s frame over 1 s gives 1.01, which
        // ArcPosition accepts.
        const float t = acc / time;
        throwedObject->GetTransform().SetPosition(
            EnemyAim::ArcPosition(startPosition, destinationPosition, heightDiff, _throwingCurve, t));
        co_await engine::WaitForNextFrame{};
    }
    // A flight whose object was destroyed on the way ends without a trace.
    if (throwedObject) HitScreen(hit, _splatPosition, *throwedObject);
}

void EnemyAI::HitScreen(bool hit, const engine::Vector3& screenPositon, engine::SceneObject& hitObject) {
    engine::Ref<engine::SceneObject> object(hitObject);
    if (hit) {
        auto* painter = hitObject.GetComponent<CollisionPainter>();
        // Every enemy throwable should carry a painter; without one the splat takes neutral values.
        if (!painter) engine::Log::Warning("[EnemyAI] " + hitObject.Name() + " has no CollisionPainter.");
        const float radius = painter ? painter->Radius() : 0;
        const engine::Color color = painter ? painter->PaintColor() : engine::Color::White();
        // The object outlives this event; OnEnemyHitScreen breaks it later, whereas a miss
        // destroys it at once.
        EnemyHitScreen(screenPositon, object, radius, color).Invoke();
        return;
    }
    EnemyMissed().Invoke();
    GetScene().Destroy(hitObject);
}

void EnemyAI::OnEnemyHitScreen(const EnemyHitScreen& e) {
    if (!e.HitObject) return;
    if (auto* destroyable = e.HitObject->GetComponent<Destroyable>())
        StartRoutine(DestroyHitObject(engine::Ref<Destroyable>(*destroyable), _lifetimeAfterScreenHit));
}

engine::Routine EnemyAI::DestroyHitObject(engine::Ref<Destroyable> destroyable, float invokeTime) {
    co_await engine::WaitForSeconds(invokeTime);
    // The object may have gone during the wait, so the reference is tested again.
    if (destroyable) destroyable->Destroy();
}
