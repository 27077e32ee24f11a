/*
 * Takes over an object the player throws backwards and tweens it to a spot just in front of the
 * camera. The throw's sideways direction and two random draws choose a screen pixel, which the
 * camera turns into a world destination. On arrival the object clears the splats, breaks or simply
 * disappears. The same pixel is kept for the hit event, so the splat appears where the object was
 * seen to land.
 */
#include "game/gameplay/screen/ThrowingInFaceController.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/gameplay/objects/Destroyable.h"
#include "game/gameplay/paint/CollisionPainter.h"
#include "game/gameplay/player/Cleanable.h"
#include "game/gameplay/screen/ScreenThrowRules.h"

void ThrowingInFaceController::Awake() {
    _mainCamera = engine::Camera::Main();
    subscriptions_.Subscribe<ObjectThrowed>(this, &ThrowingInFaceController::OnObjectThrowed);
}

engine::Camera* ThrowingInFaceController::MainCamera() {
    // Looked up again when Awake found no camera or the one found has since been destroyed.
    if (!_mainCamera) _mainCamera = engine::Camera::Main();
    return _mainCamera.Get();
}

void ThrowingInFaceController::OnObjectThrowed(const ObjectThrowed& e) {
    if (e.Owner != Owner::Player || !e.ThrowedObject) return;
    auto* body = e.ThrowedObject->GetComponent<engine::Rigidbody>();
    if (!body || !ScreenThrowRules::IsBackward(e.ForceVector)) return;
    const int W = engine::Screen::Width(), H = engine::Screen::Height();
    // Draws over half the width; FacePoint adds the other half for a throw to the right. With W =
    // 1000, a draw of 100 lands at 100 or 600.
    const int x = engine::Random::Range(0, W / 2);
    const int y = engine::Random::Range(0, H);
    const engine::Vector3 screenPoint = ScreenThrowRules::FacePoint(e.ForceVector, W, x, y);
    engine::Camera* camera = MainCamera();
    // Leaving before the body becomes kinematic lets the object keep flying under physics.
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // The direction is normalised so that _screenRange is a true distance along the ray from its
    // origin.
    const engine::Vector3 destination = ray.origin + ray.direction.Normalized() * _screenRange;
    body->SetIsKinematic(true);
    engine::Ref<engine::SceneObject> object = e.ThrowedObject;
    engine::Tween::Position(object->GetTransform(), destination, _movingTime)
        .SetEase(engine::Ease::InSine)
        .SetLink(*this)
        .OnComplete([this, object, screenPoint] {
            // The object can be destroyed during the flight; then there is neither a hit nor a
            // clearing.
            if (object) Arrive(*object, screenPoint);
        });
}

void ThrowingInFaceController::Arrive(engine::SceneObject& object, const engine::Vector3& screenPoint) {
    const bool cleans = object.GetComponent<Cleanable>() != nullptr;
    if (cleans) ClearAllSplats();
    if (auto* destroyable = object.GetComponent<Destroyable>()) {
        destroyable->Destroy();
        // A cleaning object that breaks raises no ScreenHit, since that would put a new splat on
        // the screen just cleared.
        if (!cleans) HitPlayer(screenPoint, object);
        return;
    }
    // Without Destroyable the object is removed with no ScreenHit, whether or not it cleans.
    GetScene().Destroy(object);
}

void ThrowingInFaceController::HitPlayer(const engine::Vector3& screenPositon,
                                         engine::SceneObject& hitObject) {
    auto* painter = hitObject.GetComponent<CollisionPainter>();
    // An object without a painter still reports its hit, with radius 0 and white.
    ScreenHit(Owner::Player, screenPositon, engine::Ref<engine::SceneObject>(hitObject),
              painter ? painter->Radius() : 0, painter ? painter->PaintColor() : engine::Color::White())
        .Invoke();
}

void ThrowingInFaceController::ClearAllSplats() {
    ScreenClearSplats().Invoke();
}
