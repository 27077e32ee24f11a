#pragma once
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
