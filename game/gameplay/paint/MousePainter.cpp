/*
 * Casts a ray from the camera through the pointer while it is pressed or held, and asks the
 * PaintManager for a stroke where the ray meets a Paintable.
 */
#include "game/gameplay/paint/MousePainter.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/paint/PaintManager.h"
#include "game/gameplay/paint/Paintable.h"

namespace {
constexpr float MaxDistance = 100;  // world units
}

void MousePainter::Update() {
    const bool acting = mouseSingleClick ? engine::Input::PointerPressed() : engine::Input::PointerHeld();
    if (!acting || !cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::MousePosition()), hit, MaxDistance))
        return;
    // The engine has no debug lines; the painter's own object marks the hit point instead.
    GetTransform().SetPosition(hit.point);
    engine::Collider* collider = hit.collider.Get();
    // The Paintable is looked up on the struck collider's own scene object. Without one the stroke
    // is dropped, though the marker has already moved to the hit.
    auto* paintable = collider ? collider->GetSceneObject().GetComponent<Paintable>() : nullptr;
    if (!paintable) return;
    if (PaintManager* manager = PaintManager::instance())
        manager->paint(*paintable, hit.point, radius, hardness, strength, paintColor);
}
