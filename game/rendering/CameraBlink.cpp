#include "game/rendering/CameraBlink.h"

#include "engine/core/Time.h"
#include "game/comfort/MotionComfort.h"

void CameraBlink::Awake() {
    volume = GetComponent<engine::PostProcessVolume>();
    if (volume) volume->weight = 0;
    subscriptions_.Subscribe<CameraBlinkRequested>(this, &CameraBlink::OnCameraBlinkRequested);
}

void CameraBlink::OnCameraBlinkRequested(const CameraBlinkRequested&) {
    // Reduce flashing and motion: a softer blink, and none past the flashes a second it allows (a refused
    // one leaves the running blink alone).
    if (!MotionComfort::AllowFlash(engine::Time::RealtimeSinceStartup())) return;
    // A blink still running jumps to its end first, so a new request starts again from full strength.
    animationSequence.Complete();
    if (!volume) return;
    const float peak = MotionComfort::FlashAlpha(1);
    volume->weight = peak;
    engine::Ref<engine::PostProcessVolume> target = volume;
    animationSequence = engine::Sequence::Create().SetLink(*this);
    animationSequence.Insert(0, engine::Tween::FloatFromTo(peak, 0, animationDuration, [target](float w) {
                                 if (target) target->weight = w;
                             }));
}
