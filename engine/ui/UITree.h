#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// One visible element met while walking a canvas in drawing order, with the combined effect of the
/// groups above it.
struct GraphicVisit {
    Graphic* graphic;
    CanvasGroup::Effect group;
};

/// Walks a canvas's active subtree depth-first in drawing order (parents before children, siblings in
/// order) and calls `visit(const GraphicVisit&)` for every enabled graphic (one per object).
class UITree {
public:
    template <class F>
    static void Walk(Canvas& canvas, F&& visit) {
        CanvasGroup::Effect effect;
        WalkObject(canvas.GetSceneObject(), effect, visit);
    }

private:
    template <class F>
    static void WalkObject(SceneObject& object, CanvasGroup::Effect effect, F& visit) {
        if (!object.ActiveSelf()) return;
        if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) group->Apply(effect);
        // One graphic per object, as a rectangle shows one thing.
        if (auto* g = object.GetComponent<Graphic>(); g && g->Enabled()) visit(GraphicVisit{g, effect});
        for (Transform* child : object.GetTransform().Children())
            WalkObject(child->GetSceneObject(), effect, visit);
    }
};

}  // namespace engine
