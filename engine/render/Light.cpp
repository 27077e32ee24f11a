/*
 * Finds the current light by a linear scan of the active scene, so search order decides between
 * several enabled lights.
 */
#include "engine/render/Light.h"

#include "engine/scene/Scene.h"

namespace engine {

Light* Light::Main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    for (Light* l : scene->FindObjectsOfType<Light>())
        if (l->Enabled()) return l;
    return nullptr;
}

}  // namespace engine
