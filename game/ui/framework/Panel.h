#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"

/// Base of every screen: shows and hides one group-alpha content object with a short fade and scale.
/// The hooks run when a sequence ends, never inside Show or Hide; every Show and Hide first completes the
/// sequence before it (with its hook), so a quick show-then-hide runs both hooks in order.
class Panel : public engine::Component {
public:
    /// Hides at once (zero length) before the first frame: every panel starts hidden.
    void Start() override;

    virtual void Show(bool shouldAnimate);
    virtual void Hide(bool shouldAnimate);

    bool WasShown() const { return wasShown; }
    engine::CanvasGroup* Content() const { return content.Get(); }

    template <class V>
    void Describe(V& v) {
        v("content", content);
        v("animationDuration", animationDuration);
        v("useFadeAnimation", useFadeAnimation);
        v("useScaleAnimation", useScaleAnimation);
        v("scaleOvershoot", scaleOvershoot);
    }

protected:
    /// The show sequence ended: the content catches input again.
    virtual void OnShow();
    /// The hide sequence ended: the content object is switched off.
    virtual void OnHide();

    engine::Ref<engine::CanvasGroup> content;
    float animationDuration = 0.25f;
    bool useFadeAnimation = true;
    bool useScaleAnimation = true;
    float scaleOvershoot = 1;
    bool wasShown = false;
    engine::Sequence animationSequence;

private:
    void CompletePreviousSequence();
    engine::Sequence NewSequence(float alpha, float scale, engine::Ease ease, float duration);
    void SetBlocksRaycasts(bool on);
};
