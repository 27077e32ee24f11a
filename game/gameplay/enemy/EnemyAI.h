#pragma once
#include "engine/core/Curve.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/LevelEvents.h"
#include "game/foundation/events/ThrowEvents.h"

class Destroyable;

/// The enemy's throw: when an object is in its hand, decide from the level's accuracy whether it hits
/// the player's view, fly it in an arc to a point in front of the camera (hit) or past it (miss), and
/// report the outcome. A hit object breaks up a little later.
class EnemyAI : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_accuarcyCurve", _accuarcyCurve);
        v("_throwingRange", _throwingRange);
        v("_screenRange", _screenRange);
        v("_throwinAngulargRange", _throwinAngulargRange);
        v("_lifetimeAfterScreenHit", _lifetimeAfterScreenHit);
        v("_throwingTime", _throwingTime);
        v("_missingTime", _missingTime);
        v("_throwingCurve", _throwingCurve);
    }

    void Awake() override;

    /// Reports the end of a flight.
    void HitScreen(bool hit, const engine::Vector3& screenPositon, engine::SceneObject& hitObject);
    /// A world point in front of the camera for a hit, past it for a miss.
    engine::Vector3 GetDestinationPoint(bool hit);
    engine::Routine ThrowOjbect(bool hit, engine::Vector3 destinationPosition, float time,
                                engine::Ref<engine::SceneObject> throwedObject);
    engine::Routine DestroyHitObject(engine::Ref<Destroyable> destroyable, float invokeTime);

    const engine::Vector3& SplatPosition() const { return _splatPosition; }

private:
    void OnGrabbedObjectInPlace(const GrabbedObjectInPlace& e);
    void OnLevelStarted(const LevelStarted& e);
    void OnEnemyHitScreen(const EnemyHitScreen& e);
    engine::Vector3 GetRandomScreenPoint();
    engine::Vector3 GetRandomOutsidePoint();
    engine::Camera* MainCamera();

    engine::Ref<engine::Camera> _mainCamera;
    engine::Curve _accuarcyCurve;      // chance of a hit by level index
    float _throwingRange = 6;          // world units from the camera to a miss destination
    float _screenRange = 0.5f;         // world units along the view ray to a hit destination
    float _throwinAngulargRange = 60;  // degrees, full width of the fan of misses
    int _lvl = 0;
    engine::Vector3 _splatPosition;        // pixels of the latest hit decision
    float _lifetimeAfterScreenHit = 0.5f;  // seconds
    float _throwingTime = 1;               // seconds of a hit's flight
    float _missingTime = 1.2f;             // seconds of a miss's flight
    engine::Curve _throwingCurve;          // arc height over normalized flight time
    EventSubscriptions subscriptions_;
};
