#include "game/rendering/CameraBlink.h"

void CameraBlink::Awake() {
    volume = GetComponent<engine::PostProcessVolume>();
    if (volume) volume->weight = 0;
    subscriptions_.Subscribe<CameraBlinkRequested>(this, &CameraBlink::OnCameraBlinkRequested);
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    // A blink still running jumps to its end first, so a new request starts again from full strength.
    animationSequence.Complete();
    if (!volume) return;
    volume->weight = 1;
    engine::Ref<engine::PostProcessVolume> target = volume;
    animationSequence = engine::Sequence::Create().SetLink(*this);
    animationSequence.Insert(0, engine::Tween::FloatFromTo(1, 0, animationDuration, [target](float w) {
                                 if (target) target->weight = w;
                             }));
}
