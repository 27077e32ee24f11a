#include "game/feedback/Audio.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void Audio::Awake() {
    audioSource = GetSceneObject().AddComponent<engine::AudioSource>();
    audioSource->SetPlayOnAwake(false);
    ApplySetting();
    SavableChanged::AddListener(this, &Audio::OnSavableChanged);
    AdStarted::AddListener(this, &Audio::OnAdStarted);
    AdFinished::AddListener(this, &Audio::OnAdFinished);
}

void Audio::OnDestroy() {
    SavableChanged::RemoveListener(this, &Audio::OnSavableChanged);
    AdStarted::RemoveListener(this, &Audio::OnAdStarted);
    AdFinished::RemoveListener(this, &Audio::OnAdFinished);
}

void Audio::Play(int index) {
    if (audioClips.empty() || !audioSource) return;
    if (index < 0) index = engine::Random::Range(0, static_cast<int>(audioClips.size()));
    if (index >= static_cast<int>(audioClips.size()) || !audioClips[static_cast<size_t>(index)]) return;
    audioSource->SetPitch(1 + engine::Random::Range(-pitchVariation, pitchVariation));
    audioSource->SetVolume(volume);
    // Muting is on the source: a play while muted still happens, unheard.
    audioSource->PlayOneShot(audioClips[static_cast<size_t>(index)].Get());
}

void Audio::ApplySetting() {
    if (audioSource) audioSource->SetMute(!GameSettings::Default().Get<AudioSettingSavable>()->Value());
}

void Audio::OnSavableChanged(const SavableChanged&) {
    ApplySetting();
}

void Audio::OnAdStarted(const AdStarted&) {
    if (audioSource) audioSource->SetMute(true);
}

void Audio::OnAdFinished(const AdFinished&) {
    ApplySetting();
}
