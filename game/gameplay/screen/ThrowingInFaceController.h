#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/ThrowEvents.h"

/// A player's object thrown backwards flies into the player's face at a random point of the screen
/// half it was thrown towards: a cleaning object clears the splats, a breakable one breaks and splats.
class ThrowingInFaceController : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("_movingTime", _movingTime);
        v("_screenRange", _screenRange);
    }

    void Awake() override;

    void HitPlayer(const engine::Vector3& screenPositon, engine::SceneObject& hitObject);
    void ClearAllSplats();

private:
    void OnObjectThrowed(const ObjectThrowed& e);
    void Arrive(engine::SceneObject& object, const engine::Vector3& screenPoint);
    engine::Camera* MainCamera();

    float _movingTime = 0.4f;   // seconds of the flight into the face
    float _screenRange = 0.5f;  // world units in front of the camera where the object stops
    engine::Ref<engine::Camera> _mainCamera;
    EventSubscriptions subscriptions_;
};
