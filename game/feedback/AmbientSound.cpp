#include "game/feedback/AmbientSound.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/save/GameState.h"
#include "game/foundation/save/Savables.h"

void AmbientSound::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    ApplySetting();
    SavableChanged::AddListener(this, &AmbientSound::OnSavableChanged);
    AdStarted::AddListener(this, &AmbientSound::OnAdStarted);
    AdFinished::AddListener(this, &AmbientSound::OnAdFinished);
}

void AmbientSound::Start() {
    StartRoutine(PlayLoop());
}

void AmbientSound::OnDestroy() {
    SavableChanged::RemoveListener(this, &AmbientSound::OnSavableChanged);
    AdStarted::RemoveListener(this, &AmbientSound::OnAdStarted);
    AdFinished::RemoveListener(this, &AmbientSound::OnAdFinished);
}

engine::Routine AmbientSound::PlayLoop() {
    while (audioClip) {
        if (audioSource) audioSource->PlayOneShot(audioClip.Get());
        float wait = audioClip->Length() - transitionDuration;
        if (wait <= 0) {
            // A clip no longer than the overlap would start again every frame; play it end to end instead.
            if (!warnedShortClip)
                engine::Log::Warning(
                    "[AmbientSound] The ambience clip is not longer than transitionDuration.");
            warnedShortClip = true;
            wait = audioClip->Length() > 0 ? audioClip->Length() : 1.0f;
        }
        co_await engine::WaitForSeconds(wait);
    }
}

void AmbientSound::ApplySetting() {
    if (audioSource) audioSource->SetMute(!GameSettings::Default().Get<AudioSettingSavable>()->Value());
}

void AmbientSound::OnSavableChanged(const SavableChanged&) {
    ApplySetting();
}

void AmbientSound::OnAdStarted(const AdStarted&) {
    if (audioSource) audioSource->SetMute(true);
}

void AmbientSound::OnAdFinished(const AdFinished&) {
    ApplySetting();
}
