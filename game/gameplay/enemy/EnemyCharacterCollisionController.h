#pragma once
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

/// The enemy's body: each throwable that strikes it counts as one hit, a bouncing object only once.
class EnemyCharacterCollisionController : public engine::Component {
public:
    template <class V>
    void Describe(V&) {}

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::SceneObject> lastSceneObject;  // the object whose contact counted last
};
