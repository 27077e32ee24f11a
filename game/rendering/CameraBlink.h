#pragma once
#include "engine/render/PostProcessVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/events/EnemyEvents.h"
#include "game/foundation/events/EventSubscriptions.h"

/// Flashes the post-processing volume on its object at full weight on request and fades it out.
class CameraBlink : public engine::Component {
public:
    void Awake() override;

    template <class V>
    void Describe(V& v) {
        v("animationDuration", animationDuration);
    }

private:
    void OnCameraBlinkRequested(const CameraBlinkRequested&);

    float animationDuration = 0.25f;  // seconds of the fade-out
    engine::Ref<engine::PostProcessVolume> volume;
    engine::Sequence animationSequence;
    EventSubscriptions subscriptions_;
};
