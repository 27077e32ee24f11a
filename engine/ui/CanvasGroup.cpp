/*
 * Folds the enabled groups from a transform upwards into one effect; a disabled group is skipped
 * together with its ignore flag.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const Transform& t) {
    Effect e;
    for (const Transform* p = &t; p; p = p->Parent()) {
        auto* g = p->GetSceneObject().GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        g->Apply(e);
        if (g->ignoreParentGroups) return e;
    }
    return e;
}

}  // namespace engine
