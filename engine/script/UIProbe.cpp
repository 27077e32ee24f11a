/*
 * Reports the state of UI elements as plain data: path, pixel rectangle, opacity, whether they
 * take input, and text. ActiveElements walks the graphics of the root canvases, while Inspect
 * looks up one object by path and explains a miss in reason. Both build their result with
 * Describe, so a dump and a single check judge an element by the same rules.
 */
#include "engine/script/UIProbe.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

Rect PixelRect(const RectTransform& rect) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    // Taking the extremes of all four corners gives the enclosing upright box. A diamond with
    // corners at 10 and -10 on each axis becomes Rect(-10, -10, 20, 20).
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

UIElementState Describe(const SceneObject& object, const CanvasGroup::Effect& group) {
    UIElementState s;
    s.path = UIProbe::PathOf(object);
    if (auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) s.pixels = PixelRect(*rect);
    s.alpha = s.groupAlpha = group.alpha;
    const Graphic* graphic = object.GetComponent<Graphic>();
    // A group alpha of 0.5 and a colour alpha of 0.8 give 0.4, while groupAlpha stays 0.5.
    if (graphic && graphic->Enabled()) s.alpha *= graphic->GetColor().a;
    const Selectable* control = object.GetComponent<Selectable>();
    // The group can veto input. Otherwise a Selectable decides when there is one, and only without
    // it does the graphic's raycast flag count.
    s.interactable =
        group.interactable && group.blocksRaycasts &&
        (control ? control->Enabled() && control->IsInteractable() : graphic && graphic->RaycastTarget());
    if (const Text* text = object.GetComponent<Text>()) s.text = text->GetText();
    return s;
}

}  // namespace

std::string UIProbe::PathOf(const SceneObject& object) {
    std::string path = object.Name();
    // Builds the path from the leaf up, putting each parent's name in front.
    for (const Transform* p = object.GetTransform().Parent(); p; p = p->Parent())
        path = p->GetSceneObject().Name() + "/" + path;
    return path;
}

std::vector<UIElementState> UIProbe::ActiveElements(const Scene&) {
    std::vector<UIElementState> out;
    for (Canvas* canvas : Canvas::RootCanvasesInOrder())
        UITree::Walk(*canvas, [&](const GraphicVisit& v) {
            out.push_back(Describe(v.graphic->GetSceneObject(), v.group));
        });
    return out;
}

std::optional<UIElementState> UIProbe::Inspect(const Scene& scene, const std::string& path,
                                               std::string& reason) {
    SceneObject* object = scene.Find(path);
    if (!object) {
        reason = "no active object at " + path;
        return std::nullopt;
    }
    if (!dynamic_cast<RectTransform*>(&object->GetTransform()) || !object->GetComponentInParent<Canvas>()) {
        reason = path + " is not a UI object on a canvas";
        return std::nullopt;
    }
    return Describe(*object, CanvasGroup::EffectOn(object->GetTransform()));
}

}  // namespace engine
