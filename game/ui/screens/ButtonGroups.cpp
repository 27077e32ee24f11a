#include "game/ui/screens/ButtonGroups.h"

#include "engine/scene/Transform.h"

void ButtonGroups::SetPopped(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetBlocksRaycasts(shown);
    const float scale = shown ? 1.0f : 0.0f;
    group->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

void ButtonGroups::SetFaded(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetBlocksRaycasts(shown);
    group->SetAlpha(shown ? 1.0f : 0.0f);
}

void ButtonGroups::SetCatchingInput(engine::CanvasGroup* group, bool on) {
    if (group) group->SetBlocksRaycasts(on);
}
