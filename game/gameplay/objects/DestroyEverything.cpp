/*
 * Asks the scene to destroy each object whose transform is found from the collider's object
 * downwards.
 */
#include "game/gameplay/objects/DestroyEverything.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

void DestroyEverything::DestroyTree(engine::Collider& other) {
    for (engine::Transform* t : other.GetSceneObject().GetComponentsInChildren<engine::Transform>())
        GetScene().Destroy(t->GetSceneObject());
}
