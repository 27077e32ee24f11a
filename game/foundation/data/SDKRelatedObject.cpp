/*
 * Destroys the owning object immediately, so this component must not be used afterwards.
 */
#include "game/foundation/data/SDKRelatedObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void SDKRelatedObject::Destroy() {
    GetScene().DestroyImmediate(GetSceneObject());
}
