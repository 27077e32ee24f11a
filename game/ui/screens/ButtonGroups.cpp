/*
 * Switches button groups on or off at once, or builds the tween sequence that brings three of them
 * in. Set(false) gives the state that Enter expects to start from: Enter only raises scale, alpha
 * and input and never resets them.
 */
#include "game/ui/screens/ButtonGroups.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UITween.h"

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

void ButtonEntrance::Set(bool shown) const {
    ButtonGroups::SetPopped(first, shown);
    ButtonGroups::SetPopped(second, shown);
    ButtonGroups::SetFaded(last, shown);
}

engine::Sequence ButtonEntrance::Enter(engine::Component& owner, float duration, float lastDelay) const {
    engine::Sequence sequence = engine::Sequence::Create().SetLink(owner);
    for (engine::CanvasGroup* popped : {first, second}) {
        // A missing group skips its tween but not its callback, which then does nothing because
        // SetCatchingInput ignores null.
        if (popped)
            sequence.Append(
                engine::Tween::Scale(popped->GetTransform(), 1.0f, duration).SetEase(engine::Ease::OutBack));
        // Holds a Ref and resolves it when the callback runs, since the group may be gone by then.
        sequence.AppendCallback([group = engine::Ref<engine::CanvasGroup>(popped)] {
            ButtonGroups::SetCatchingInput(group.Get(), true);
        });
    }
    // With all groups set, a duration of 0.3 and a delay of 1, the pops end at 0.3 and 0.6 and the
    // fade runs from 1.6 to 1.9.
    sequence.AppendInterval(lastDelay);
    if (last) sequence.Append(engine::UITween::Alpha(*last, 1, duration));
    sequence.AppendCallback([group = engine::Ref<engine::CanvasGroup>(last)] {
        ButtonGroups::SetCatchingInput(group.Get(), true);
    });
    return sequence;
}
