#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/feedback/SoundMute.h"

/// The ambience: plays its clip again `transitionDuration` seconds before the last play ends, so the
/// two overlap (the clip carries its own fades). Muted with the sound setting and during advertisements.
class AmbientSound : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Describe(V& v) {
        v("audioClip", audioClip);
        v("transitionDuration", transitionDuration);
    }

    engine::Ref<engine::AudioClip> audioClip;  // none: the ambience is silent
    float transitionDuration = 2;              // seconds of overlap

private:
    engine::Routine PlayLoop();

    engine::Ref<engine::AudioSource> audioSource;
    SoundMute mute_;
    bool warnedShortClip = false;
};
