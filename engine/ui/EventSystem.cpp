/*
 * Turns the pointer state of each frame into calls on handler components in the scene. Update
 * gathers the input, and ProcessPointer raycasts only when it must, then runs press, drag and
 * release in that order. Press remembers which objects took the pointer, and drag and pointer-up
 * go back to those objects rather than to whatever lies under the pointer by then. The enabled
 * systems share one list held by the engine context.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {
struct EnabledSystems {
    std::vector<EventSystem*> systems;
};
std::vector<EventSystem*>& Systems() {
    return EngineContext::Current().Get<EnabledSystems>().systems;
}

/// The nearest object from `start` upwards with an enabled component implementing Handler.
template <class Handler>
Handler* FindHandler(SceneObject* start, SceneObject** owner = nullptr) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        for (auto& c : t->GetSceneObject().Components()) {
            auto* h = dynamic_cast<Handler*>(c.get());
            if (h && c->IsActiveAndEnabled()) {
                if (owner) *owner = &t->GetSceneObject();
                return h;
            }
        }
    }
    return nullptr;
}

// Looks on the object alone, without climbing. Drag, up and click search again here because a
// handler found at press time may have been disabled since.
template <class Handler>
Handler* HandlerOn(SceneObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().front();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

// Drops a press in progress: with down_ false, a later release reaches no handler.
void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    pressObject_ = nullptr;
    clickObject_ = nullptr;
    dragObject_ = nullptr;
    down_ = false;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInOrder();
    // Canvases and the hits on each are both taken backwards, so the last visited comes first:
    // canvases A, B with hits a1, a2 and b1, b2 give b2, b1, a2, a1.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<Graphic*> onCanvas;
        UITree::Walk(**it, [&](const GraphicVisit& v) {
            if (v.graphic->RaycastTarget() && v.group.blocksRaycasts && v.graphic->Raycast(screen))
                onCanvas.push_back(v.graphic);
        });
        hits.insert(hits.end(), onCanvas.rbegin(), onCanvas.rend());
    }
    return hits;
}

void EventSystem::Update() {
    PointerState state{Input::PointerPressed(), Input::PointerHeld(), Input::PointerReleased(),
                       Input::PointerPosition()};
    ProcessPointer(state);
}

void EventSystem::ProcessPointer(const PointerState& state) {
    Canvas::RefreshAll();
    data_.delta = state.position - lastPosition_;
    data_.position = state.position;
    lastPosition_ = state.position;
    // down_ still holds the value from earlier frames here, and a new press is excluded, so the
    // jump to a new press position is not sent as a drag.
    bool drags = down_ && !state.pressed && data_.delta != Vector2{} && dragObject_;
    // Only a press, a drag or a release hands the object under the pointer to a handler; the walk
    // over every canvas is skipped on the other frames.
    SceneObject* hit = nullptr;
    if (state.pressed || drags || (state.released && down_)) {
        std::vector<Graphic*> hits = RaycastAll(state.position);
        hit = hits.empty() ? nullptr : &hits.front()->GetSceneObject();
        data_.current = hit;
    }

    if (state.pressed) Press(state, hit);
    if (drags)
        if (auto* drag = HandlerOn<IDragHandler>(dragObject_.Get())) drag->OnDrag(data_);
    // Press has set down_ by now, so a press and release within one frame can still give a click.
    if (state.released && down_) Release(state, hit);
}

void EventSystem::Press(const PointerState& state, SceneObject* hit) {
    down_ = true;
    data_.pressPosition = state.position;
    data_.delta = {};
    SceneObject* owner = nullptr;
    IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &owner);
    pressObject_ = down ? owner : nullptr;
    data_.pressed = pressObject_;
    owner = nullptr;
    clickObject_ = FindHandler<IPointerClickHandler>(hit, &owner) ? owner : nullptr;
    owner = nullptr;
    dragObject_ = FindHandler<IDragHandler>(hit, &owner) ? owner : nullptr;
    // Called after all three objects are stored, so PressedObject() is already right inside the
    // handler.
    if (down) down->OnPointerDown(data_);
}

void EventSystem::Release(const PointerState&, SceneObject* hit) {
    down_ = false;
    if (auto* up = HandlerOn<IPointerUpHandler>(pressObject_.Get())) up->OnPointerUp(data_);
    SceneObject* owner = nullptr;
    // Owners are compared, not the graphics hit: pressing a button's label and releasing on its
    // background still clicks, as both climb to the same object.
    bool sameTarget =
        FindHandler<IPointerClickHandler>(hit, &owner) && clickObject_ && owner == clickObject_.Get();
    if (sameTarget)
        if (auto* click = HandlerOn<IPointerClickHandler>(owner)) click->OnPointerClick(data_);
    pressObject_ = nullptr;
    clickObject_ = nullptr;
    dragObject_ = nullptr;
    data_.pressed = nullptr;
}

}  // namespace engine
