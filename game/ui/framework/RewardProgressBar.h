/*
 * Extends the progress bar with a saved source and a shake: savable events feed Set, and the end
 * of the move decides whether the shake plays.
 */
#pragma once
#include "engine/scene/Ref.h"
#include "game/foundation/events/EventSubscriptions.h"
#include "game/foundation/events/SaveEvents.h"
#include "game/ui/framework/ProgressBar.h"
#include "game/ui/framework/UIAnimation.h"

/// The saved reward progress (0 to 100), re-synchronised on every savable change; shakes while full.
class RewardProgressBar : public ProgressBar {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Describe(V& v) {
        // Keeps the base's animationDuration and labelCompleted among the described fields.
        ProgressBar::Describe(v);
        v("shakeAnimation", shakeAnimation);
    }

protected:
    void OnAnimationFinished() override;

private:
    void OnSavableChanged(const SavableChanged& e);

    // Optional; when empty, OnAnimationFinished does nothing.
    engine::Ref<UIAnimation> shakeAnimation;
    EventSubscriptions subscriptions_;
};
