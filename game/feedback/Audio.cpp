/*
 * Creates a source for this component alone, so the pitch and volume set before a play stay off
 * other components' sounds. Awake has to run before Play, which does nothing without a source.
 */
#include "game/feedback/Audio.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

void Audio::Awake() {
    audioSource = GetSceneObject().AddComponent<engine::AudioSource>();
    audioSource->SetPlayOnAwake(false);
    mute_.Follow(audioSource, &SoundMute::SoundSettingOn);
}

void Audio::OnDestroy() {
    mute_.Stop();
    subscriptions.RemoveAll();
}

void Audio::Play(int index) {
    if (audioClips.empty() || !audioSource) return;
    if (index < 0) index = engine::Random::Range(0, static_cast<int>(audioClips.size()));
    // An index past the end or an unset clip plays nothing.
    if (index >= static_cast<int>(audioClips.size()) || !audioClips[static_cast<size_t>(index)]) return;
    // A variation of 0.1 gives a pitch between 0.9 and 1.1.
    audioSource->SetPitch(1 + engine::Random::Range(-pitchVariation, pitchVariation));
    audioSource->SetVolume(volume);
    // Muting is on the source: a play while muted still happens, unheard.
    audioSource->PlayOneShot(audioClips[static_cast<size_t>(index)].Get());
}
