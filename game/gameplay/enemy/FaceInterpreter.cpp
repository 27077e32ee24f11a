/*
 * Maps events of the duel to face requests. Each handler gives a face and a time to FaceDriver's
 * TriggerFace, which sends the FaceChanged that FaceController acts on. Nothing is queued, so a
 * later request replaces the face before it, even one with time left.
 */
#include "game/gameplay/enemy/FaceInterpreter.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/player/Throwable.h"
#include "game/gameplay/screen/Disgusting.h"

namespace {
constexpr float UntilFurtherNotice = std::numeric_limits<float>::infinity();
// Zero fails the time > 0 test in TriggerFace, which then uses _defaultShowingTime.
constexpr float Default = 0;         // a request without a time of its own
constexpr float PunchedTime = 0.5f;  // seconds
}  // namespace

void FaceInterpreter::Awake() {
    subscriptions_.Subscribe<LevelStarted>(this, &FaceInterpreter::OnLevelStarted);
    subscriptions_.Subscribe<ObjectGrabbed>(this, &FaceInterpreter::OnObjectGrabbed);
    subscriptions_.Subscribe<ObjectThrowed>(this, &FaceInterpreter::OnObjectThrowed);
    subscriptions_.Subscribe<EnemyHitScreen>(this, &FaceInterpreter::OnEnemyHitScreen);
    subscriptions_.Subscribe<EnemyMissed>(this, &FaceInterpreter::OnEnemyMissed);
    subscriptions_.Subscribe<EnemyGotHit>(this, &FaceInterpreter::OnEnemyGotHit);
}

void FaceInterpreter::OnLevelStarted(const LevelStarted&) {
    TriggerFace(Face::VeryMad, Default);
}

void FaceInterpreter::OnObjectGrabbed(const ObjectGrabbed& e) {
    // An enemy grab leaves the face as it is. The endless time holds the scared look until the
    // next request, such as the one the throw makes.
    if (e.Owner == Owner::Player) TriggerFace(Face::Scared, UntilFurtherNotice);
}

void FaceInterpreter::OnObjectThrowed(const ObjectThrowed&) {
    TriggerFace(Face::Scared, Default);
}

void FaceInterpreter::OnEnemyHitScreen(const EnemyHitScreen&) {
    TriggerFace(Face::HappyEvil, Default);
}

void FaceInterpreter::OnEnemyMissed(const EnemyMissed&) {
    TriggerFace(Face::Mad, Default);
}

void FaceInterpreter::OnEnemyGotHit(const EnemyGotHit& e) {
    engine::SceneObject* striker = e.Collision ? e.Collision->sceneObject.Get() : nullptr;
    // A collision without a striker, or with one that is no Throwable, changes no face.
    if (!striker || !striker->GetComponent<Throwable>()) return;
    // Range(0, 2) gives 0 or 1, so a striker with this component brings up one of two faces;
    // others get the short punched face.
    if (striker->GetComponent<Disgusting>())
        TriggerFace(engine::Random::Range(0, 2) == 0 ? Face::Puking : Face::Disgusting, Default);
    else
        TriggerFace(Face::Punched, PunchedTime);
}
