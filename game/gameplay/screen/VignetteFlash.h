#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/foundation/data/Variables.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Flashes a vignette picture when the screen is cleared: its alpha follows a curve over the flash.
class VignetteFlash : public engine::Component {
public:
    template <class V>
    void Describe(V& v) {
        v("alphaOverTime", alphaOverTime);
        v("animDuration", animDuration);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts the flash from its beginning.
    void PlayAnimation();
    bool IsAnimPlaying() const { return isAnimPlaying; }

private:
    void OnScreenClearSplats(const ScreenClearSplats&) { PlayAnimation(); }
    void ApplyAlpha();

    engine::Ref<CurveVariable> alphaOverTime;
    float animDuration = 0.4f;  // seconds
    float currentTime = 0;
    bool isAnimPlaying = false;
    engine::Ref<engine::Image> image;
    EventSubscriptions subscriptions_;
};
