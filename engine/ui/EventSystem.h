#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class SceneObject;

/// The primary pointer as one frame sees it.
struct PointerState {
    bool pressed = false;   // went down this frame
    bool held = false;      // down at the end of the frame
    bool released = false;  // went up this frame
    Vector2 position;       // pixels, origin bottom-left
};

/// Sends the primary pointer to the UI: the press goes to the topmost element under it that catches the
/// pointer (groups that do not block raycasts let it through; a non-interactable control still covers
/// what lies beneath, it just does not respond); a click is a press and a release over the same handler;
/// drags follow the pointer while it is held. One per scene; reads the Input facade every frame.
class EventSystem : public Component {
public:
    /// The enabled event system (nullptr when there is none).
    static EventSystem* Current();

    /// Every element under a screen pixel that catches the pointer, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    /// True when any element catching the pointer lies under the pixel.
    static bool IsPointerOverUI(Vector2 screen) { return !RaycastAll(screen).empty(); }

    /// Handles one frame of pointer input (Update calls it with the Input facade's state).
    void ProcessPointer(const PointerState& state);
    /// The object that took the current press (none when the pointer is up).
    SceneObject* PressedObject() const { return pressObject_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const PointerState& state, SceneObject* hit);
    void Release(const PointerState& state, SceneObject* hit);

    PointerEventData data_;
    Ref<SceneObject> pressObject_;  // took OnPointerDown
    Ref<SceneObject> clickObject_;  // would take the click if released over it
    Ref<SceneObject> dragObject_;
    Vector2 lastPosition_;
    bool down_ = false;
};

}  // namespace engine
