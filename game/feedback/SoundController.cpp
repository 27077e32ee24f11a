#include "game/feedback/SoundController.h"

void SoundController::Awake() {
    subscriptions_.Subscribe<ObjectThrowed>(this, &SoundController::OnObjectThrowed);
}

// Not muted by the sound setting: this source follows its own configuration.
void SoundController::OnObjectThrowed(const ObjectThrowed&) {
    if (_audioSource) _audioSource->Play();
}
