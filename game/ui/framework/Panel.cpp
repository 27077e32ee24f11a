/*
 * Runs a screen's show and hide as sequences over one content group. Both first complete the
 * sequence before them, block input, build the new tweens through NewSequence and append the hook
 * that settles the final state. Input is therefore let through only once a show has ended.
 */
#include "game/ui/framework/Panel.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UITween.h"

void Panel::Start() {
    Hide(false);
}

void Panel::Show(bool shouldAnimate) {
    wasShown = true;
    // This comes before the content is switched on, because completing a pending hide runs OnHide,
    // which switches the content off.
    CompletePreviousSequence();
    if (content) {
        content->GetSceneObject().SetActive(true);
        content->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
        content->GetTransform().SetLocalScale(useScaleAnimation ? engine::Vector3::Zero()
                                                                : engine::Vector3::One());
    }
    SetBlocksRaycasts(false);
    animationSequence = NewSequence(1, 1, engine::Ease::OutBack, shouldAnimate ? animationDuration : 0);
    animationSequence.AppendCallback([this] { OnShow(); });
}

void Panel::Hide(bool shouldAnimate) {
    CompletePreviousSequence();
    // Set after the completion above, since a show cut short runs OnShow and turns raycasts back
    // on.
    SetBlocksRaycasts(false);
    animationSequence = NewSequence(useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? 0.0f : 1.0f,
                                    engine::Ease::InBack, shouldAnimate ? animationDuration : 0);
    animationSequence.AppendCallback([this] { OnHide(); });
}

void Panel::OnShow() {
    SetBlocksRaycasts(true);
}

void Panel::OnHide() {
    if (content) content->GetSceneObject().SetActive(false);
}

void Panel::CompletePreviousSequence() {
    // A finished sequence's handle is empty, so completing it again does nothing.
    animationSequence.Complete();
}

engine::Sequence Panel::NewSequence(float alpha, float scale, engine::Ease ease, float duration) {
    engine::Sequence sequence = engine::Sequence::Create().SetLink(*this);
    // Without content the sequence has no tweens, but the caller still appends its hook to it.
    if (!content) return sequence;
    sequence.Insert(0, engine::UITween::Alpha(*content, alpha, duration));
    sequence.Insert(
        0, engine::Tween::Scale(content->GetTransform(), engine::Vector3(scale, scale, scale), duration)
               .SetEase(ease, scaleOvershoot));
    return sequence;
}

void Panel::SetBlocksRaycasts(bool on) {
    if (content) content->SetBlocksRaycasts(on);
}
