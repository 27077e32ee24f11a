#pragma once
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"

/// The two ways the summary and revive screens take their buttons away and bring them back: a group
/// that pops (scale 0 or 1) and a group that fades (alpha 0 or 1); either way it catches input only
/// while it is there.
class ButtonGroups {
public:
    static void SetPopped(engine::CanvasGroup* group, bool shown);
    static void SetFaded(engine::CanvasGroup* group, bool shown);
    static void SetCatchingInput(engine::CanvasGroup* group, bool on);
};

/// The summary's and the reward panel's three buttons: two that pop in one after the other, then, after a
/// pause, one that fades in. Each catches input once it is in.
struct ButtonEntrance {
    engine::CanvasGroup* first = nullptr;   // pops
    engine::CanvasGroup* second = nullptr;  // pops
    engine::CanvasGroup* last = nullptr;    // fades, after the pause

    /// All three away (and not catching input), or all three there at once.
    void Set(bool shown) const;
    /// The entrance, linked to `owner`: each pop and the fade take `duration`, the pause `lastDelay`.
    engine::Sequence Enter(engine::Component& owner, float duration, float lastDelay) const;
};
