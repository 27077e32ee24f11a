#include "game/feedback/AmbientSound.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void AmbientSound::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    mute_.Follow(audioSource, &SoundMute::SoundSettingOn);
}

void AmbientSound::Start() {
    StartRoutine(PlayLoop());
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
